#pragma once
// "SnsLogin", the Google sign-in of the socket-table line: signs in with Google, then with the
// sign-in service, settles the user name and the route ("USERNAME", "LOGIN" = 1) and goes back to
// "MenuScene", whose login screen runs the account check. A cancelled or failed sign-in drops the
// stored route, so the menu does not send the player straight back here.

#include <string>

#include "app/platform/engine/Component.h"

namespace engine {
class App;
}
namespace offlineplay {
struct PlayerAccount;
}

namespace scenes {

inline constexpr const char* kSnsLoginScene = "SnsLogin";

class SnsLogin : public engine::Component {
 public:
  explicit SnsLogin(offlineplay::PlayerAccount& account) : account_(account) {}

  std::string webClientId;  // a build setting of the Google sign-in

 protected:
  void start() override;

 private:
  void SignedIn(const std::string& display_name, const std::string& identity_token);
  void Failed(const std::string& why);

  offlineplay::PlayerAccount& account_;
};

void build_sns_login_scene(engine::App& app);

}  // namespace scenes
