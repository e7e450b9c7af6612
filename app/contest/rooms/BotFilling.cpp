/*
 * Fills the free seats of a waiting table in stages: a cancellable wait, closing the room, a
 * second delay, then one sequence per empty slot. Each stage checks again what may have changed
 * meanwhile, such as the master role or the number of players. A finished bot is written into the
 * session's opponent slots and passed to CloudManager::PlayerJoined, the same path that real
 * players take.
 */
#include "app/contest/rooms/BotFilling.h"

#include <fmt/format.h>

#include "app/contest/GameManager.h"
#include "app/contest/rooms/BotNames.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/contest/rooms/Delayed.h"
#include "app/contest/rooms/RoomEvents.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {

void BotFilling::awake() { BotName = DefaultBotNames(); }

CloudManager& BotFilling::Cloud() const { return *node().get_component<CloudManager>(); }

services::RoomService& BotFilling::Rooms() const { return Cloud().Rooms(); }

void BotFilling::WaitForNewPlayer() {
  app().log("WaitForNewPlayer");
  const GameManager& session = GameManager::Of(app());
  if (!Rooms().is_master() || session.type == MyGameType::Private) return;
  app().log("START INVOKE");
  // The earlier wait is dropped first, so at most one is pending and the time counts from the
  // latest call.
  CancelBotTimer();
  const double wait = session.type == MyGameType::comp ? 0 : kBotWaitSeconds;
  botTimer_ = start_sequence(Delayed(wait, [this] { StartGameWithBots(); }));
}

void BotFilling::CancelBotTimer() {
  if (botTimer_ != 0) stop_sequence(botTimer_);
  botTimer_ = 0;
}

void BotFilling::StartGameWithBots() {
  // This wait has fired, so its handle is cleared and a later CancelBotTimer does not stop a
  // finished sequence.
  botTimer_ = 0;
  if (!Rooms().is_master()) {
    app().log("Not Master client");
    return;
  }
  if (static_cast<int>(Rooms().players().size()) >= GameManager::Of(app()).requiredPlayers) return;
  app().log("Master Client");
  LoadBots();
}

void BotFilling::LoadBots() {
  app().log("Close room - add bots");
  Rooms().set_room_open(false);
  Rooms().set_room_visible(false);
  if (Rooms().is_master()) {
    start_sequence(Delayed(kLoadBotsDelay, [this] { AddBots(); }));
  } else {
    AddBots();
  }
}

void BotFilling::AddBots() {
  app().log("Add Bots with delay");
  const GameManager& session = GameManager::Of(app());
  // People may have taken the last seats during the delay.
  if (static_cast<int>(Rooms().players().size()) >= session.requiredPlayers) return;
  // The null content marks this as the notice to close the room; AddBot sends the same code with a
  // text.
  if (Rooms().is_master())
    Rooms().raise_event(code(EnumRoomEvent::StartWithBots), nullptr, true, services::EventCache::none);
  // Slots hold opponents only, one fewer than the seats: with 4 required players k runs over 0, 1
  // and 2.
  for (int k = 0; k <= session.requiredPlayers - 2; ++k)
    if (session.opponentsIDs[static_cast<std::size_t>(k)].empty()) start_sequence(AddBot(k));
}

engine::Sequence BotFilling::AddBot(int k) {
  // Slot 2, for example, waits from 2 to about 2.9 seconds, so bots arrive one after another.
  co_await engine::wait(k + app().random().value() * kBotJoinSpread);
  if (!Rooms().is_master()) co_return;
  GameManager& session = GameManager::Of(app());
  const auto slot = static_cast<std::size_t>(k);
  const int avatar = app().random().between(0, kBuiltInAvatars - 2);
  const std::string id = "_BOT" + std::to_string(k);
  session.opponentsAvatars[slot] = fmt::format("avatar_{}", avatar);
  session.opponentsAvatarsIndex[slot] = std::to_string(avatar);
  session.opponentsIDs[slot] = id;
  // A bot has no member number. (Assigning the literal inside this coroutine trips a false
  // overflow warning of g++ 12 at -O2.)
  session.opponentsActorIds[slot].assign(1, '0');
  const bool computer = session.type == MyGameType::comp;
  const std::string name = computer ? "CPU" : BotName[app().random().below(static_cast<std::uint32_t>(BotName.size()))];
  session.NAME = name;
  session.opponentsNames[slot] = name;
  app().log("Name: " + name);
  // The id must already be in its slot, because PlayerJoined looks it up there and stops when it
  // is missing.
  Cloud().PlayerJoined(k, id);
  Rooms().raise_event(code(EnumRoomEvent::StartWithBots), boost::json::value(fmt::format("{};{};{}", avatar, k, name)),
                      true, services::EventCache::none);
}

}  // namespace contest
