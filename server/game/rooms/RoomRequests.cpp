/*
 * Turns the text fields of room and table messages into the typed values the server works with, or
 * into an error saying what was expected. Both terms overloads hand the same fields to read_terms,
 * so searching for a room and creating one obey one set of rules. Nothing here keeps state.
 */
#include "server/game/rooms/RoomRequests.h"

namespace game_server {
namespace {

using ludo::Error;
using offlineplay::rules::Variant;

ludo::Result<RoomTerms> read_terms(int seats, const std::string& game_mode, const std::string& wifi_mode,
                                   int stake, int prize) {
  if (seats < 2 || seats > 6) return Error{"seat_limit must be 2 to 6"};
  // At this point a false is_private may also stand for an unknown wifi_mode, which the check
  // further down rejects. Four seats with "quick" and "privateRoom" end as a private quick room;
  // stake and prize pass through unchecked.
  RoomTerms terms{seats, Variant::classic, wifi_mode == "privateRoom", stake, prize};
  if (game_mode == "quick")
    terms.variant = Variant::quick;
  else if (game_mode == "arrow")
    terms.variant = Variant::arrow;
  else if (game_mode != "classic")
    return Error{"game_mode \"" + game_mode + "\" is not classic, quick or arrow"};
  if (wifi_mode != "online" && wifi_mode != "privateRoom")
    return Error{"wifi_mode \"" + wifi_mode + "\" has no server rooms"};
  return terms;
}

}  // namespace

ludo::Result<RoomTerms> RoomRequests::terms(const lobby::CheckRoomsRequest& request) {
  return read_terms(request.seat_limit, request.game_mode, request.wifi_mode, request.stake_money,
                    request.win_money);
}

ludo::Result<RoomTerms> RoomRequests::terms(const lobby::CreateRoomRequest& request) {
  return read_terms(request.seat_limit, request.game_mode, request.wifi_mode, request.stake_money,
                    request.win_money);
}

ludo::Result<ClientMove> RoomRequests::move(const lobby::MoveTokenRequest& request) {
  // The path is copied as received; its range is not checked here.
  if (request.status == lobby::kStartMove) return ClientMove{MoveStatus::startMove, request.path};
  if (request.status == lobby::kPathMove) return ClientMove{MoveStatus::pathMove, request.path};
  return Error{"status \"" + request.status + "\" is not startmove or pathmove"};
}

ludo::Result<bool> RoomRequests::automatic(const lobby::AutoRequest& request) {
  if (request.auto_ == lobby::kTrue) return true;
  if (request.auto_ == lobby::kFalse) return false;
  return Error{"auto must be True or False"};
}

const char* RoomRequests::variant_name(Variant variant) {
  switch (variant) {
    case Variant::quick:
      return "quick";
    case Variant::arrow:
      return "arrow";
    case Variant::classic:
      break;
  }
  // Reached for classic and for a value outside the enum.
  return "classic";
}

}  // namespace game_server
