#pragma once
// One headless device playing online: its own App with the lobby's roots and the table scene,
// its own Socket.IO client, signed in as a guest with the secret the registration hands out.
// Every step returns at once; the device moves on as it is ticked.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/engine/App.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/ServerSettings.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/OnlineTableController.h"
#include "tools/ludo-bots/CountingSocketIo.h"

namespace bots {

// What a room search asks for.
struct RoomTerms {
  int seats = 2;
  offlineplay::GameMode variant = offlineplay::GameMode::classic;
  int stake = 0;
  int prize = 0;  // what the server pays for `stake`
};

class Device {
 public:
  // A device on `folder` (its data folder) that reaches `server` through clients `socket_io`
  // makes; it starts connecting at once, as a guest not yet registered.
  Device(const std::filesystem::path& folder, std::uint64_t seed, const offlineplay::ServerSettings& server,
         services::SocketIoFactory socket_io);
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  engine::App& app() const { return *app_; }
  offlineplay::GameManager& session() const;
  services::SocketIo& client() const;
  // The menu's lobby, or null while the table is open.
  offlineplay::RoomManager* lobby() const;
  // The open table, or null.
  offlineplay::LudoRoundController* table() const;
  offlineplay::OnlineTableController& online() const { return *table()->online; }
  offlineplay::LudoPlayerController& seat(int index) const {
    return *table()->PlayerControllers.at(static_cast<std::size_t>(index));
  }
  const TrafficCounts& traffic() const { return *traffic_; }

  // One frame of `dt` game seconds.
  void tick(double dt);

  // Asks the server for a new guest once connected; false (nothing sent) while not connected.
  bool requestGuest();
  // The server named the guest and handed out its secret.
  bool registered() const { return !name.empty() && !secret.empty(); }
  // Opens the connection again with the guest's credentials; signedIn() once it is up.
  void signIn();
  bool signedIn() const;
  // Drops the connection (signIn() opens it again).
  void drop() { client().close(); }

  // Writes the terms into the session and asks the lobby for a room.
  void search(const RoomTerms& terms);
  bool roomComplete() const { return roomComplete_; }
  // Leaves the menu for the table; false when the table scene cannot open.
  bool openTable();
  // Once the table is up: the device's own seat plays by itself (the switch is hidden online).
  bool playByItself();
  bool ended() const;
  // Closes the end popup as the player would; the table goes back to the menu shortly after.
  void leaveTable();
  // The menu is up and no table: ready for another search.
  bool inMenu() const { return table() == nullptr && lobby() != nullptr; }

  // The board as the room sees it, whatever seat this device gave each member: every member's
  // pawns and counters, in the room's member order.
  std::string board() const;
  // The final ranking by member name.
  std::vector<std::string> ranking() const;

  std::string name;
  std::string secret;

 private:
  void prepareLobby();

  offlineplay::ServerSettings server_;
  std::shared_ptr<TrafficCounts> traffic_ = std::make_shared<TrafficCounts>();
  std::unique_ptr<engine::App> app_;
  std::optional<services::SocketIo::HandlerId> registerHandler_;
  std::string sessionBeforeSignIn_;
  bool signingIn_ = false;
  bool roomComplete_ = false;
};

}  // namespace bots
