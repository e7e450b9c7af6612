#include "app/socket/table/GameUIController.h"

#include <fmt/format.h>
#include <utility>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/Label.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/TableNames.h"
#include "app/socket/table/TableRules.h"
#include "app/ui_support/WindowStackElement.h"

namespace offlineplay {

GameUIController* GameUIController::Find(engine::App& app) {
  engine::Node* camera = app.find(names::kCamera);
  return camera == nullptr ? nullptr : camera->get_component<GameUIController>();
}

void GameUIController::awake() {
  ChatPanel = node().find(names::kChatPanel);
  SettingsPanel = node().find(names::kSettingsPanel);
  GameRulePanel = node().find(names::kGameRulePanel);
  ChatIcon1 = node().find(names::kChatIcon1);
  Warning = node().find(names::kWarning);
  Practice = node().find(names::kPractice);
}

void GameUIController::start() {
  // Nobody touches the screen while watching the others play.
  app().services().device->keep_screen_on(true);
  const GameManager* session = GameManager::Instance();
  const bool online = session != nullptr && is_online(session->_Wifi);
  if (ChatIcon1 != nullptr) ChatIcon1->set_active(online);
  if (GameRulePanel != nullptr && session != nullptr) {
    const RulesText rules = rules_of(session->_GameMode);
    for (const auto& [child, text] : {std::pair{names::kRulesTitle, &rules.title}, std::pair{names::kRulesText, &rules.text}})
      if (engine::Node* line = GameRulePanel->find(child))
        if (auto* label = line->get_component<ui::Label>()) label->text = *text;
  }
  if (Practice != nullptr) Practice->set_active(session != nullptr && session->Online_Bot_Mode);
  // Leaving a game against the computer costs nothing: no warning then.
  if (Warning != nullptr) Warning->set_active(online);
  if (online && Warning != nullptr) start_sequence(ShowWarningEvery());
}

void GameUIController::on_destroy() { app().services().device->keep_screen_on(false); }

engine::Sequence GameUIController::ShowWarningEvery() {
  for (;;) {
    if (auto* animation = Warning->get_component<engine::TweenPosition>()) {
      animation->reset_to_beginning();
      animation->play_forward();
    }
    co_await engine::wait(warningPeriod);
  }
}

void GameUIController::OpenGameRule() {
  if (GameRulePanel != nullptr) GameRulePanel->set_active(true);
  Slide(GameRulePanel, true);
}

std::string GameUIController::LeaveCost() const {
  const GameManager* session = GameManager::Instance();
  if (session == nullptr || !is_online(session->_Wifi)) return "Your progress in this game is lost.";
  const int stake = session->RoomStakeMoney();
  return stake > 0 ? fmt::format("Your stake of {} coins is lost and the game counts as lost.", stake)
                   : std::string("The game counts as lost.");
}

void GameUIController::Slide(engine::Node* panel, bool open) {
  if (panel == nullptr) return;
  if (auto* slide = panel->get_component<engine::TweenPosition>()) {
    if (open) {
      slide->play_forward();
    } else {
      slide->play_reverse();
    }
  }
  // On the back key's stack while slid in.
  if (auto* window = panel->get_component<ui_support::WindowStackElement>()) window->set_enabled(open);
  isOpenAnyPanel = open;
}

}  // namespace offlineplay
