#pragma once
// The events the devices of one contest table send each other through their room, and the
// content forms they carry. Events that change the board carry an event id (number "_" sender)
// so that each device applies them once.

#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contest {

// Board events.
enum class EnumGame : int { DiceRoll = 50, PawnMove = 51, PawnRemove = 52 };

// Room and table events.
enum class EnumRoomEvent : int {
  SendTypedMessage = 165,
  BeginPrivateGame = 171,
  NextPlayerTurn = 172,
  StartWithBots = 173,
  StartGame = 174,
  SendChatMessage = 175,
  SendChatEmojiMessage = 176,
  AddFriend = 177,
  FinishedGame = 178,
  ReadyToPlay = 179,
  DisAtLobby = 190,
  LeavingMatchMaking = 192,
  TurnSkiped = 194,
  sendActorId = 195,
};

constexpr int code(EnumGame e) { return static_cast<int>(e); }
constexpr int code(EnumRoomEvent e) { return static_cast<int>(e); }

// Content [event id, payload]: the payload a text ("value;seat") or a number (a seat index).
struct IdentifiedContent {
  std::string eventId;
  boost::json::value payload;
};

boost::json::value MakeIdentified(const std::string& eventId, boost::json::value payload);
// Empty for content of another shape.
std::optional<IdentifiedContent> ReadIdentified(const boost::json::value& content);

// The sender part of an event id (after the first "_"); empty when there is none.
std::string SenderOf(std::string_view eventId);

// Text a;b;c split at ";".
std::vector<std::string> SplitText(std::string_view text, char separator = ';');
// A whole decimal number that fills the text, or empty.
std::optional<int> ReadWhole(std::string_view text);
// A number payload (a JSON integer, or a double holding one), or empty.
std::optional<int> ReadNumber(const boost::json::value& payload);

}  // namespace contest
