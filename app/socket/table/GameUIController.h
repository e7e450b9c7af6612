#pragma once
// The table's three slide-in panels (chat, settings, game rules), the chat button, the question
// asked before the table is left, and the notices under the top bar: the periodic fair-play
// notice of online games, the practice note of a search's computer fallback. The screen stays
// on while the table shows.

#include <string>

#include "app/platform/engine/Component.h"

namespace engine {
class App;
class Node;
class TweenPosition;
}  // namespace engine

namespace offlineplay {

class GameUIController : public engine::Component {
 public:
  // The controller at "UI Root/Camera", or null.
  static GameUIController* Find(engine::App& app);

  bool isOpenAnyPanel = false;
  engine::Node* ChatPanel = nullptr;
  engine::Node* SettingsPanel = nullptr;
  engine::Node* GameRulePanel = nullptr;
  engine::Node* ChatIcon1 = nullptr;
  engine::Node* Warning = nullptr;
  engine::Node* Practice = nullptr;
  double warningPeriod = 300;  // seconds between two showings of the online notice

  void OpenChat() { Slide(ChatPanel, true); }
  void CloseChat() { Slide(ChatPanel, false); }
  void OpenSettings() { Slide(SettingsPanel, true); }
  void CloseSettings() { Slide(SettingsPanel, false); }
  void OpenGameRule();
  void CloseGameRule() { Slide(GameRulePanel, false); }
  // What leaving the table costs, said when the player asks to leave: online the stake and the
  // game, counted as lost; elsewhere only the game's progress.
  std::string LeaveCost() const;

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  // Plays the panel's slide forward (open) or backward (close).
  void Slide(engine::Node* panel, bool open);
  engine::Sequence ShowWarningEvery();
};

}  // namespace offlineplay
