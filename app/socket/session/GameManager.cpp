#include "app/socket/session/GameManager.h"

#include "app/platform/engine/App.h"
#include "app/ui_support/WindowStackElement.h"

namespace offlineplay {

GameManager* GameManager::Instance() { return engine::App::current().instances().get<GameManager>(); }

GameManager& GameManager::AddToScene(engine::App& app) {
  // The scene's copy becomes the live one as it awakes, once the scene is built.
  auto& copy = app.create_root("GameManager").add_component<GameManager>();
  GameManager* earlier = app.instances().get<GameManager>();
  return earlier != nullptr ? *earlier : copy;
}

void GameManager::awake() {
  if (app().instances().get<GameManager>() != nullptr) {
    node().destroy();
    return;
  }
  app().instances().set(this);
  node().keep_across_scenes();
}

void GameManager::on_destroy() { app().instances().clear_if(this); }

void GameManager::update(double) {
  if (!app().input().key_down(engine::Key::Escape)) return;
  engine::Node* panel = app().find(kExitPanelPath);
  // A scene whose windows the back key closes first shows its exit panel itself.
  if (panel != nullptr && panel->get_component<ui_support::WindowStackElement>() == nullptr) panel->set_active(true);
}

void GameManager::Vibrating() { vibrate_if_allowed(app(), settings); }

void GameManager::WriteSettingData() { SettingsStore(app()).WriteSwitches(settingData); }

void GameManager::ReadSettingData() { SettingsStore(app()).Read(settings); }

}  // namespace offlineplay
