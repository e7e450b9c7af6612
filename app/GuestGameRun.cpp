/*
 * Plays one short guest game over the network by pressing the app's own buttons, and reports each
 * step on stdout. The steps are methods run in a fixed order, and the first failure ends the run.
 * They share the driver, the socket found by the first step and the answer that the sign-in
 * handlers store. Waits for the servers go through the driver's network wait, while waits for
 * screens and for the game itself run game time.
 */
#include "app/GuestGameRun.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessDriver.h"
#include "app/TableGame.h"
#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/socket/lobby/LoginManager.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/TableNames.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/LobbyResults.h"

namespace app {
namespace {

namespace ev = protocol::socket::event;
using offlineplay::LudoRoundController;

constexpr char kMenu[] = "Menu/Camera/";
// Game time a screen may take to come up, and a short game to end (most take ten minutes, a long
// one under an hour).
constexpr double kScreenBound = 10;
// This comes to 14400 seconds of game time, so it ends a game that hangs without cutting off a
// long one.
constexpr double kGameBound = 4 * 3600;
// The device's last log lines shown with a failure.
constexpr std::size_t kLogLinesOnFailure = 12;

// Menu paths are written relative to the camera node, so "HomePanel" becomes
// "Menu/Camera/HomePanel".
std::string menu(const char* path) { return std::string(kMenu) + path; }

// A step's line goes out at once: the next step may wait on the network.
void say(const std::string& line) {
  fmt::print("{}\n", line);
  std::fflush(stdout);
}

class GuestGame {
 public:
  // The frame length is the inverse of the frame rate, so 60 fps gives about 0.0167 s. The options
  // are kept by reference and must outlive this object.
  GuestGame(engine::App& device, const GuestGameOptions& options)
      : device_(device), options_(options), driver_(device, {.frame_seconds = 1.0 / options.fps,
                                                               .network_seconds = options.network_seconds}) {}

  // Only waits for a connection and opens none itself, so the menu scene must be loaded before
  // this runs. It also sets the socket pointer that the sign-in step and the removal of handlers
  // use.
  ludo::Result<void> connect() {
    auto* holder = device_.instances().get<offlineplay::SocketManager>();
    socket_ = holder != nullptr ? holder->GetSocketClient() : nullptr;
    if (socket_ == nullptr) return ludo::error("the menu has no socket client");
    const auto& server = options_.server;
    auto connected = driver_.await_network([this] { return socket_->is_connected(); },
                                           fmt::format("connecting to the game server at {}:{}", server.host, server.game_port));
    if (!connected)
      return ludo::error(connected.error() + "; start it with `ludo-server all`, or name its place with --server-host "
                                             "and --game-port");
    return {};
  }

  ludo::Result<void> sign_in() {
    // The login screen acts on the answer, and a refusal leaves it up: the answer is heard here too.
    for (const char* event : {ev::GET_REGISTER_RESULT, ev::GET_LOGIN_RESULT}) {
      // Registered before the button is tapped, so an answer cannot arrive unheard. The handler
      // captures this object, and its id is kept so that it can be taken off the socket again.
      handlers_.emplace_back(event, socket_->on(event, [this](const std::string& name, const boost::json::object& data) {
        answer_ = {name, protocol::socket::read_prefix<protocol::socket::OutcomeResult>(data).value.result};
      }));
    }
    if (auto tapped = driver_.tap(menu("LoginPanel/GuestButton")); !tapped) return tapped;
    auto answered = driver_.await_network([this] { return answer_.has_value(); }, "signing in as a guest");
    if (!answered) return answered;
    // The event's name tells the two cases apart: a register result means a new account was asked
    // for, a login result that a stored guest signed in.
    const bool signed_up = answer_->event == ev::GET_REGISTER_RESULT;
    if (answer_->result != protocol::socket::kSuccess) {
      if (signed_up)
        return ludo::error(fmt::format("the game server refused to sign up a new guest (\"{}\")", answer_->result));
      return ludo::error(fmt::format("the game server refused the sign-in of the guest {} stored in {} (\"{}\"); with "
                                     "another --data folder the app signs up a new guest",
                                     session().UserName, options_.data_folder, answer_->result));
    }
    // A new account is offered the referral screen first.
    auto shown = driver_.play_until([this] { return driver_.shown(menu("ReferralCodePanel")) || home(); }, kScreenBound,
                                    "the home screen after signing in");
    if (!shown) return shown;
    // Either screen ends the wait above. If it was the referral screen, it is skipped and a second
    // wait of the same length brings the home screen.
    if (!home()) {
      if (auto skipped = driver_.tap(menu("ReferralCodePanel/Skip")); !skipped) return skipped;
      if (auto back = driver_.play_until([this] { return home(); }, kScreenBound, "the home screen"); !back) return back;
    }
    say(fmt::format("signed in as {} ({}), balance {} coins", session().UserName,
                    signed_up ? "a new guest account" : "a returning guest", session().Points));
    return {};
  }

  ludo::Result<void> start_game() {
    if (auto tapped = driver_.tap(menu("HomePanel/VsComputerMode")); !tapped) return tapped;
    auto settings = driver_.play_until([this] { return driver_.shown(menu("MultiplayerModePanel")); }, kScreenBound,
                                       "the game settings screen");
    if (!settings) return settings;
    // The order matters: the last path is the start button, so the variant and the number of
    // players must be chosen before it.
    for (const char* choice : {"MultiplayerModePanel/Variants/quick", "MultiplayerModePanel/PlayersNumber/2",
                               "MultiplayerModePanel/Start"}) {
      if (auto tapped = driver_.tap(menu(choice)); !tapped) return tapped;
    }
    // The null test comes first because there may be no table yet while frames run. Waiting for a
    // turn id of zero or more keeps the step from going on with a table whose first turn has not
    // begun.
    auto opened = driver_.play_until([this] { return table() != nullptr && table()->TurnId() >= 0; }, kScreenBound,
                                     "the table's first turn");
    if (!opened) return opened;
    // Safe to dereference only because the wait above ended with a table present.
    LudoRoundController& t = *table();
    // The player leaves the own seat to automatic play, as the seat's switch offers.
    t.PlayerControllers.front()->AutoModeToggle->set_is_on(true);
    std::string seats;
    // Seat 0 is the player's own, so a two-seat line reads as the first name with "(you)", then "
    // against " and the second with "(the computer)".
    for (int seat = 0; seat < t.playerCount; ++seat)
      seats += fmt::format("{}{} ({})", seat == 0 ? "" : " against ", seat_name(seat), who(seat));
    say(fmt::format("game started: {} seats, {} variant: {}", t.playerCount, name_of(session()._GameMode), seats));
    return {};
  }

  ludo::Result<void> play() {
    // Nothing is tapped during the game, as the own seat was already switched to automatic play.
    // Game time simply runs until the end popup is active.
    auto ended = driver_.play_until([this] { return table()->GameEndPopup->active_self(); }, kGameBound,
                                    "the end of the game");
    if (!ended) return ended;
    const TableGameResult outcome = outcome_of(*table());
    // The first seat in the ranking is the winner. This needs a ranking that is not empty, so it
    // is read only after the end popup has shown.
    const int winner = outcome.ranking.front();
    say(fmt::format("turns played: {}, winner {} ({}), final board {:016x}", outcome.turns, seat_name(winner), who(winner),
                    outcome.hash));
    return {};
  }

  ludo::Result<void> back_to_menu() {
    const std::string close = fmt::format("{}/{}/{}/CloseButton", offlineplay::names::kCamera,
                                          offlineplay::names::kGameEndPopup, offlineplay::names::kPopupAnimation);
    if (auto tapped = driver_.tap(close); !tapped) return tapped;
    // The active scene is tested before the home panel, so the step ends only when both the scene
    // change is done and the panel is up.
    auto back = driver_.play_until([this] { return device_.scenes().active() == scenes::kMenuScene && home(); },
                                   kScreenBound, "the menu after the game");
    if (!back) return back;
    say(fmt::format("back in the menu after {:.1f} s of game time, balance {} coins", device_.clock().time(),
                    session().Points));
    return {};
  }

  // Must run while this object and the socket still exist, since the handlers capture this object.
  // If the first step failed the socket pointer may be null, but then no handler was stored and
  // the loop does not touch it.
  void forget_handlers() {
    for (const auto& [event, id] : handlers_) socket_->off(event, id);
    handlers_.clear();
  }

 private:
  // Dereferenced without a test, so it may be called only while the device has a session manager.
  offlineplay::GameManager& session() const { return *device_.instances().get<offlineplay::GameManager>(); }
  // Looked up afresh on each call, so no table pointer is kept across scene changes. The result
  // may be null.
  LudoRoundController* table() const { return LudoRoundController::Find(device_); }
  bool home() const { return driver_.shown(menu("HomePanel")); }
  std::string seat_name(int seat) const {
    // Uses at(), which throws for a seat outside the table's controllers instead of reading past
    // them.
    const auto* label = table()->PlayerControllers.at(static_cast<std::size_t>(seat))->NickNameLabel;
    return label != nullptr ? label->text : fmt::format("seat {}", seat);
  }
  static const char* who(int seat) { return seat == 0 ? "you" : "the computer"; }

  engine::App& device_;
  const GuestGameOptions& options_;
  HeadlessDriver driver_;
  services::SocketIo* socket_ = nullptr;
  std::vector<std::pair<std::string, services::SocketIo::HandlerId>> handlers_;
  struct Answer {
    std::string event;
    std::string result;
  };
  // Empty until one of the two events arrives. A later event would overwrite an earlier one.
  std::optional<Answer> answer_;  // to the sign-in
};

// Each step relies on the state the one before it left, such as the screen that is up, so the
// order of this list is part of the logic. The first error is returned as it is and the later
// steps do not run.
ludo::Result<void> play_as_guest(GuestGame& game) {
  for (auto step : {&GuestGame::connect, &GuestGame::sign_in, &GuestGame::start_game, &GuestGame::play,
                    &GuestGame::back_to_menu}) {
    if (auto done = (game.*step)(); !done) return done;
  }
  return {};
}

}  // namespace

// The order of the locals matters, as they are destroyed in reverse: the game goes first, then the
// network adapters, then the device that both refer to.
int run_guest_game(const GuestGameOptions& options) {
  // The device's own log lines would drown the steps; they are shown with a failure.
  spdlog::set_level(spdlog::level::warn);
  engine::App device({.data_folder = options.data_folder, .seed = options.seed}, headless::make_services());
  const NetworkServicesInUse network(device, options.server);
  // The scenes are given the game server's address here, before the menu is loaded.
  scenes::register_scenes(device, network.game_server());
  if (!device.scenes().load_now(scenes::kMenuScene)) {
    fmt::print(stderr, "ludo: the menu scene does not open\n");
    return 1;
  }
  say(fmt::format("headless on the virtual clock (seed {}), against the game server at {}:{}", options.seed,
                  options.server.host, options.server.game_port));
  GuestGame game(device, options);
  const auto played = play_as_guest(game);
  // Called whether the game succeeded or failed, because a failure after the handlers were
  // registered would otherwise leave them on the socket.
  game.forget_handlers();
  if (!played) {
    fmt::print(stderr, "ludo: {}\n", played.error());
    const auto& log = device.recent_log();
    const std::size_t skip = log.size() > kLogLinesOnFailure ? log.size() - kLogLinesOnFailure : 0;
    if (!log.empty()) fmt::print(stderr, "the device's last log lines:\n");
    for (std::size_t i = skip; i < log.size(); ++i) fmt::print(stderr, "  {}\n", log[i]);
  }
  return played ? 0 : 1;
}

}  // namespace app
