#include "app/contest/GameManager.h"

#include "app/contest/rooms/CloudManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {
namespace {

constexpr const char* kGameScene = "GameScene";

}  // namespace

GameManager* GameManager::Instance() { return engine::App::current().instances().get<GameManager>(); }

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

void GameManager::SetUpTable(rules::contest::Variant variant, int seats, std::uint64_t seed, int firstBot) {
  mode = variant;
  seatCount = seats;
  tableSeed = seed;
  opponentsIDs.assign(1, UserID);
  opponentsNames.assign(1, UserName);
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
  if (auto* cloud = app().instances().get<CloudManager>()) cloud->roomOwner = false;
  resetAllData();
  eventCounter.ResetALLData();
}

void GameManager::ResetOpponentSlots() {
  for (auto* list : {&opponentsIDs, &opponentsNames, &opponentsActorIds, &opponentsAvatarsIndex, &opponentsAvatars})
    list->assign(3, std::string{});
}

}  // namespace contest
