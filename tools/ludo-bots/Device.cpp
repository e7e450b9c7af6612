/*
 * Runs one headless app as a player who registers, signs in, finds a room and plays a game. The
 * constructor gives the app a counting socket client and loads a small menu scene that holds the
 * lobby. The steps then build on each other: requestGuest obtains the name and secret that signIn
 * uses, search needs the lobby, and openTable loads the scene that playByItself, ended, board and
 * ranking read. Requests return without waiting for their answers, so the caller ticks frames
 * between steps and asks signedIn or ended for progress.
 */
#include "tools/ludo-bots/Device.h"

#include <algorithm>
#include <fmt/format.h>

#include "app/platform/headless/HeadlessServices.h"
#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket/lobby/SocketManager.h"
#include "common/JsonRules.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/LobbyRequests.h"

namespace bots {
namespace {

namespace ev = protocol::socket::event;
using offlineplay::LudoRoundController;

constexpr char kLobbyNode[] = "RoomManager";

}  // namespace

Device::Device(const std::filesystem::path& folder, std::uint64_t seed, const offlineplay::ServerSettings& server,
               services::SocketIoFactory socket_io)
    : server_(server) {
  services::Services services = headless::make_services();
  services.socket_io = CountingSocketIo::factory(std::move(socket_io), traffic_);
  app_ = std::make_unique<engine::App>(engine::AppConfig{.data_folder = folder, .seed = seed}, std::move(services));
  scenes::register_scenes(*app_);
  // The lobby's roots as the menu scene has them; the menu's screens are not needed here.
  app_->scenes().add(scenes::kMenuScene, [server](engine::App& app) {
    app.create_root("SocketManager").add_component<offlineplay::SocketManager>(server);
    auto& session = offlineplay::GameManager::AddToScene(app);
    app.create_root(kLobbyNode).add_component<offlineplay::RoomManager>(session.account, session.table);
  });
  // The room_complete hook sits on the lobby component, which exists only once the scene has been
  // built.
  if (app_->scenes().load_now(scenes::kMenuScene)) prepareLobby();
}

// Valid only after the menu scene has added the GameManager, since the pointer is used without a
// test.
offlineplay::GameManager& Device::session() const { return *app_->instances().get<offlineplay::GameManager>(); }

services::SocketIo& Device::client() const {
  return *app_->instances().get<offlineplay::SocketManager>()->GetSocketClient();
}

offlineplay::RoomManager* Device::lobby() const {
  engine::Node* node = app_->find(kLobbyNode);
  return node == nullptr ? nullptr : node->get_component<offlineplay::RoomManager>();
}

LudoRoundController* Device::table() const { return LudoRoundController::Find(*app_); }

void Device::tick(double dt) {
  app_->tick(dt);
  // Also counts a drop the app itself did not look for.
  static_cast<void>(client().is_connected());
}

// Returns false while there is no connection, so the caller can try again on a later frame. The
// handler is registered once and kept, so repeated requests do not stack handlers. Fields absent
// from the answer become an empty name or secret and 0 points.
bool Device::requestGuest() {
  if (!client().is_connected()) return false;
  if (!registerHandler_) {
    registerHandler_ = client().on(ev::GET_REGISTER_RESULT, [this](const std::string&, const boost::json::object& data) {
      name = ludo::json_rules::text(data, "username").value_or("");
      secret = ludo::json_rules::text(data, "secret").value_or("");
      session().UserName = name;
      session().Points = static_cast<int>(ludo::json_rules::number(data, "points").value_or(0));
    });
  }
  client().emit(ev::REQ_REGISTER, protocol::socket::to_payload(protocol::socket::RegisterRequest{"", ""}));
  return true;
}

void Device::signIn() {
  // The exchange empties registerHandler_ while passing its id to off(), so a second sign-in does
  // not remove it twice and a later requestGuest registers a new one.
  if (registerHandler_) client().off(ev::GET_REGISTER_RESULT, *std::exchange(registerHandler_, std::nullopt));
  // Must be read before open(), because signedIn recognises the new connection by an id that
  // differs from this one.
  sessionBeforeSignIn_ = client().session_id();
  signingIn_ = true;
  client().open(server_.url(), boost::json::object{{"username", name}, {"secret", secret}});
}

// With "A" stored as the old id, a client still connected as "A" is not signed in; once it is
// connected as "B", it is.
bool Device::signedIn() const {
  return signingIn_ && client().is_connected() && client().session_id() != sessionBeforeSignIn_;
}

void Device::prepareLobby() {
  // Cleared before the hook is set, so a room completed earlier does not count for the next
  // search.
  roomComplete_ = false;
  if (auto* rooms = lobby()) rooms->screens.room_complete = [this] { roomComplete_ = true; };
}

void Device::search(const RoomTerms& terms) {
  auto& s = session();
  s._Wifi = offlineplay::WIFI::online;
  // The seat count is cast straight to the enum, so it has to be a number that GamePlayType uses
  // as a value.
  s._GamePlayType = static_cast<offlineplay::GamePlayType>(terms.seats);
  s._GameMode = terms.variant;
  s.table.stake = offlineplay::RoomStake::Terms(terms.stake, terms.prize);
  // Comes before the search starts, so the flag can only be set by the new room. It also hooks a
  // lobby built anew since the last call.
  prepareLobby();
  if (auto* rooms = lobby()) rooms->Check_Match_Way();
}

bool Device::openTable() { return app_->scenes().load_now(scenes::kGameSceneoff); }

// Returns false until the table exists and has its players, so it can be repeated between frames
// until it succeeds.
bool Device::playByItself() {
  if (table() == nullptr || table()->PlayerControllers.empty()) return false;
  seat(0).isAUTO = true;
  return true;
}

bool Device::ended() const {
  const LudoRoundController* t = table();
  return t != nullptr && t->GameEndPopup != nullptr && t->GameEndPopup->active_self();
}

void Device::leaveTable() {
  if (LudoRoundController* t = table()) t->CloseRankingPanel();
}

// Writes the table state as text, so that the boards of two devices can be compared as strings.
// Members are listed in the order of buffUsers rather than by local seat; two texts match only if
// both devices hold that list in the same order. Call it only while an online table is open.
std::string Device::board() const {
  const LudoRoundController& t = *table();
  const auto& members = t.online->buffUsers;
  const auto& seats = session().Users;
  std::string text = fmt::format("phase {}\n", static_cast<int>(t.state().phase));
  for (const auto& member : members) {
    // The name links a room member to a local seat: a member found at position 2 of Users is read
    // from seat(2). Each member must therefore be in Users.
    const auto at = std::find_if(seats.begin(), seats.end(), [&](const auto& u) { return u.name == member.name; });
    const auto& seat = t.state().seat(static_cast<int>(at - seats.begin()));
    text += fmt::format("{}: mark {} captured {}/{} pawns", member.name, seat.captureMark, seat.capturedOpponent,
                        seat.capturedMine);
    for (const auto& pawn : seat.pawns)
      text += fmt::format(" [{} {} {} {}]", static_cast<int>(pawn.place), pawn.index, pawn.extraLaps, pawn.homeOpen);
    text += "\n";
  }
  return text;
}

// Ranking holds this device's seat numbers, so they are turned into names that can be compared
// between devices. With Users Guest1, Guest2 and a Ranking of 1, 0 the result is Guest2, Guest1. A
// seat outside Users makes at() throw.
std::vector<std::string> Device::ranking() const {
  std::vector<std::string> names;
  for (int seat : table()->Ranking) names.push_back(session().Users.at(static_cast<std::size_t>(seat)).name);
  return names;
}

}  // namespace bots
