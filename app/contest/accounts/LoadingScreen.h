#pragma once
// The login scene's loading bar: it fills once at start, and where it ends a remembered player
// (a stored user id with its session token) is signed in by a session restore; anyone else is
// left on the sign-in choices.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Sprite;
}

namespace contest {

class LoadingScreen : public engine::Component {
 public:
  static LoadingScreen* instance();

  engine::Node* loading_Bar_holder = nullptr;
  ui::Sprite* loading_Bar_progress = nullptr;
  float progress_Value = 0;
  // Their product is the fill added per frame.
  float progress_Multiplier_1 = 0.02f;
  float progress_Multiplier_2 = 1;
  bool hit = true;  // the end of the bar is still to be handled
  engine::Node* SignUP = nullptr;  // covers the sign-in choices while the bar runs
  engine::Node* intro = nullptr;
  engine::Node* loading = nullptr;
  engine::Node* phoneLoginScreen = nullptr;

  void Quit();
  // Opens the app's web page.
  void upp();
  // The app's web page (a build setting).
  std::string webPage;

 protected:
  void awake() override;
  void start() override;
  void update(double dt) override;
  void on_destroy() override;

 private:
  void BarEnded();
};

}  // namespace contest
