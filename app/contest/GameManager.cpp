/*
 * Holds the session's values between scenes and prepares the next table. The session object is
 * looked up in the app's instance registry and created on a kept root when none is there, so
 * values set in the menu are still present once the game scene loads. A start against the computer
 * first fills the seat lists, seed and bot delays, then loads that scene. The reset methods run
 * between games and also empty the seat lists, so they must come before a table is set up, not
 * after.
 */
#include "app/contest/GameManager.h"

#include <charconv>

#include "app/contest/rooms/CloudManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {
namespace {

constexpr const char* kGameScene = "GameScene";
constexpr const char* kMenuScene = "MenuScene";

}  // namespace

GameManager* GameManager::Instance() { return engine::App::current().instances().get<GameManager>(); }

// Looks for a registered session first, so repeated calls give the same object and the node is
// created once. The returned reference stays owned by that node.
GameManager& GameManager::Of(engine::App& app) {
  if (auto* live = app.instances().get<GameManager>()) return *live;
  engine::Node& root = app.create_root("ContestGameManager");
  root.keep_across_scenes();
  auto& session = root.add_component<GameManager>();
  app.instances().set(&session);
  return session;
}

void GameManager::awake() { app().instances().set(this); }

void GameManager::on_destroy() { app().instances().clear_if(this); }

void GameManager::SetUpComputerTable(rules::contest::Variant variant, int seats, std::uint64_t seed) {
  SetUpTable(variant, seats, seed, 1);
}

void GameManager::SetUpBotsOnlyTable(rules::contest::Variant variant, int seats, std::uint64_t seed) {
  SetUpTable(variant, seats, seed, 0);
}

// Fills the lists in seat order, with bots from firstBot on. For four seats, firstBot 1 gives
// UserID, CPU_BOT_1, CPU_BOT_2, CPU_BOT_3; firstBot 0 shrinks the lists to nothing first, which
// drops the local player, and gives CPU_BOT_0 to CPU_BOT_3.
void GameManager::SetUpTable(rules::contest::Variant variant, int seats, std::uint64_t seed, int firstBot) {
  mode = variant;
  seatCount = seats;
  tableSeed = seed;
  opponentsIDs.assign(1, UserID);
  opponentsNames.assign(1, nameMy);
  opponentsActorIds.clear();
  opponentsIDs.resize(static_cast<std::size_t>(firstBot));
  opponentsNames.resize(static_cast<std::size_t>(firstBot));
  for (int s = firstBot; s < seats; ++s) {
    opponentsIDs.push_back("CPU_BOT_" + std::to_string(s));
    opponentsNames.emplace_back("CPU");
  }
  firstPlayerInGame = 0;
  requiredPlayers = seats;
  // The delays are drawn apart from the bots' rolls and choices, which the table's seed alone gives.
  ludo::Random draws(seed ^ 0x9e3779b97f4a7c15ull);
  botDelays = rules::contest::BotDelays::draw(playerTime, draws);
}

void GameManager::PlayComputer(rules::contest::Variant variant, int seats) {
  offline = false;
  SetUpComputerTable(variant, seats, app().random().next());
  app().scenes().load(kGameScene);
}

void GameManager::playOffline() {
  SetUpComputerTable(mode, seatCount, app().random().next());
  offline = true;
  app().scenes().load(kGameScene);
}

void GameManager::CloudLogin(const std::string& sessionToken) {
  // The cloud manager opens the menu once the room service has signed the player in.
  if (CloudManager* cloud = CloudManager::Of(app())) return cloud->CloudLogin(UserID, sessionToken);
  app().scenes().load(kMenuScene);
}

long long GameManager::WholeBalance() const {
  // The backend writes amounts with two decimals; the whole part is what the stake is held against.
  long long whole = 0;
  const char* end = Balance.data() + Balance.size();
  const auto [at, error] = std::from_chars(Balance.data(), end, whole);
  // Parsing stops at the first character that is no digit, and a dot is the one such character
  // accepted: "250.75" gives 250, while "1,250.00", an empty text or a number too large for long
  // long gives 0.
  if (error != std::errc{} || (at != end && *at != '.')) return 0;
  return whole;
}

void GameManager::ForgetPlayer() {
  // This id is the value SignedIn() compares with, so setting it is what marks the player as
  // signed out.
  UserID = "local";
  nameMy = "You";
  for (std::string* field : {&facebookIDMy, &avatarMyUrl, &avatarIndex, &avatarMy, &emaill, &mobile, &referal, &address,
                             &city, &state, &pin_code, &Balance, &verify_mail, &pan_status, &bank_status, &key}) {
    field->clear();
  }
  totalBalance = 0;
}

void GameManager::resetAllData() {
  yes = false;
  diceShot = false;
  isMyTurn = false;
  myPlayerIndex = 0;
  readyPlayersCount = 1;
  needToKillOpponentToEnterHome = false;
  currentPlayersCount = 0;
  gameSceneStarted = false;
  ResetOpponentSlots();
}

void GameManager::ResetALLData() {
  roomOwner = false;
  // The cloud manager keeps its own copy of the flag, so both are cleared together; with no cloud
  // manager registered there is nothing more to clear.
  if (auto* cloud = app().instances().get<CloudManager>()) cloud->roomOwner = false;
  resetAllData();
  eventCounter.ResetALLData();
}

void GameManager::ResetOpponentSlots() {
  for (auto* list : {&opponentsIDs, &opponentsNames, &opponentsActorIds, &opponentsAvatarsIndex, &opponentsAvatars})
    list->assign(3, std::string{});
}

}  // namespace contest
