#pragma once
// The contest line's part of the menu: the signed-in player's name, avatar and coins, the rating
// prompt every eighth game, table choice, offline play and the user switch.

#include <string>

#include "app/contest/GameManager.h"
#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

namespace contest {

class InitMenuScript : public engine::Component {
 public:
  static constexpr const char* kGamesPlayed = GameManager::kGamesPlayed;
  static constexpr char kGameRated[] = "GameRated";
  static constexpr char kSoundsKey[] = "EnableSounds";
  static constexpr bool isFourPlayerModeEnabled = true;
  static constexpr int kGamesPerPrompt = 8;

  engine::Node* menuCanvas = nullptr;
  engine::Node* tablesCanvas = nullptr;
  engine::Node* gameTitle = nullptr;
  engine::Node* rateWindow = nullptr;
  engine::Node* FourPlayerMenuButton = nullptr;
  engine::Node* TheMillButton = nullptr;
  engine::Node* GameConfigurationScreen = nullptr;
  engine::Node* TextTableNumber = nullptr;
  ui::Label* playerName = nullptr;
  ui::Sprite* playerAvatar = nullptr;
  ui::Label* coinsText = nullptr;
  std::string AndroidPackageName = "com.example.ludo";  // the app's store id, a build setting

  void playOffline();
  void showSelectTableScene(int challengeFriend);
  void backToMenuFromTableSelect();
  // Forgets everything this device stored and goes back to the login scene.
  void switchUser();
  // The rating window's rate button: rated for good, and the store page opens.
  void QuitApp();
  void ShowGameConfiguration(int index);
  void setTableNumber();

 protected:
  void start() override;
  void on_destroy() override;

 private:
  void ShowRatingPrompt();
};

}  // namespace contest
