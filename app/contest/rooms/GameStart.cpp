/*
 * Takes a filled room to the game scene. StartGame closes the room and sets a timer; when it
 * fires, startGameScene checks the player count, builds one seat record, sends it to the room and
 * opens the table from that same record. The session's gameSceneStarted flag lets the table open
 * only once.
 */
#include "app/contest/rooms/GameStart.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/contest/GameManager.h"
#include "app/contest/rooms/BotFilling.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/contest/rooms/Delayed.h"
#include "app/contest/rooms/RoomEvents.h"
#include "app/contest/rooms/RoomProperties.h"
#include "app/contest/rooms/StartRecord.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {
namespace {

constexpr const char* kGameScene = "GameScene";

}  // namespace

// Dereferenced unchecked, so this component must sit on the same node as the cloud manager.
CloudManager& GameStart::Cloud() const { return *node().get_component<CloudManager>(); }

void GameStart::StartGame() {
  services::RoomService& rooms = Cloud().Rooms();
  rooms.set_room_open(false);
  rooms.set_room_visible(false);
  if (auto* bots = node().get_component<BotFilling>()) bots->CancelBotTimer();
  // A repeated call restarts the delay instead of leaving two timers running.
  CancelStart();
  startTimer_ = start_sequence(Delayed(kStartDelay, [this] { startGameScene(); }));
}

void GameStart::CancelStart() {
  if (startTimer_ != 0) stop_sequence(startTimer_);
  startTimer_ = 0;
}

void GameStart::startGameScene() {
  startTimer_ = 0;
  services::RoomService& rooms = Cloud().Rooms();
  GameManager& session = GameManager::Of(app());
  const bool isPrivate = session.type == MyGameType::Private;
  // Players can drop out during the delay. With 3 of 4 present a public match goes back to
  // waiting, and only the master client resumes the bot filling; a private match starts with
  // whoever is there.
  if (session.currentPlayersCount < session.requiredPlayers && !isPrivate) {
    if (auto* bots = node().get_component<BotFilling>(); bots != nullptr && rooms.is_master()) bots->WaitForNewPlayer();
    return;
  }
  if (session.gameSceneStarted) return;
  app().log(fmt::format("Loading Game Scene ********** {} {} {} {} {}", session.opponentsIDs.size(),
                        session.opponentsNames.size(), session.opponentsAvatars.size(),
                        session.opponentsAvatarsIndex.size(), session.opponentsActorIds.size()));
  const std::string me = std::to_string(rooms.local_actor());
  StartRecord record;
  // Seat 0 is the player on the sending device, and opponents follow in list order.
  record.ids.push_back(session.UserID);
  record.name.push_back(session.nameMy.empty() ? CloudManager::kDefaultName : session.nameMy);
  record.avatar.push_back(session.avatarIndex);
  record.photonid.push_back(me);
  for (std::size_t k = 0; k < session.opponentsIDs.size(); ++k) {
    // Empty entries close up: opponents "a", "", "b" become seats 1 and 2. The lists are read with
    // the same index, so they must be as long as opponentsIDs.
    if (session.opponentsIDs[k].empty()) continue;
    record.ids.push_back(session.opponentsIDs[k]);
    record.name.push_back(session.opponentsNames[k].empty() ? CloudManager::kDefaultName : session.opponentsNames[k]);
    record.avatar.push_back(session.opponentsAvatarsIndex[k]);
    record.photonid.push_back(session.opponentsActorIds[k].empty() ? "0" : session.opponentsActorIds[k]);
  }
  session.playerActorId = me;
  const int startCode = code(isPrivate ? EnumRoomEvent::BeginPrivateGame : EnumRoomEvent::StartGame);
  rooms.raise_event(startCode, record.Encode(), true, services::EventCache::none);
  OpenTable(record);
}

void GameStart::OpenTable(const StartRecord& record) {
  GameManager& session = GameManager::Of(app());
  // Checked before anything is written, so a repeated start can't overwrite a running table's
  // seats. Requiring two seats also keeps the clamp below within a valid range.
  if (session.gameSceneStarted || record.seats() < 2) return;
  services::RoomService& rooms = Cloud().Rooms();
  session.gameSceneStarted = true;
  // From here the opponent lists cover the whole table, the local player included, and are indexed
  // by seat.
  session.opponentsIDs = record.ids;
  session.opponentsNames = record.name;
  session.opponentsAvatarsIndex = record.avatar;
  session.opponentsActorIds = record.photonid;
  session.opponentsAvatars.clear();
  for (std::size_t s = 0; s < record.seats(); ++s) {
    session.opponentsAvatars.push_back("avatar_" + record.avatar[s]);
    app().log(fmt::format("Seat {}: {} {} {}", s, record.ids[s], record.name[s], record.photonid[s]));
  }
  const int seats = static_cast<int>(record.seats());
  session.seatCount = seats;
  session.requiredPlayers = seats;
  session.firstPlayerInGame = std::clamp(session.firstPlayerInGame, 0, seats - 1);
  const boost::json::object properties = rooms.room_properties();
  const auto* bt = properties.if_contains(kBotValuesKey);
  // Both inputs come from the room and not from this device.
  session.tableSeed = TableSeedOf(bt != nullptr && bt->is_string() ? std::string(bt->get_string()) : std::string{},
                                  rooms.room_name());
  session.roomOwner = rooms.is_master();
  session.offline = false;
  rooms.set_background_timeout(CloudManager::kMenuTimeout);
  app().log("Loading Game Scene **********");
  app().scenes().load(kGameScene);
}

}  // namespace contest
