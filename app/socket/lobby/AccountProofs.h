#pragma once
// What proves the player's accounts to the game server, kept in the app's private preferences:
// the secret each account was given at sign-up (by user name), and the last sign-in token of the
// sign-in service. Nothing here is ever written to the log.

#include <boost/json/object.hpp>
#include <string>

namespace engine {
class Preferences;
}

namespace offlineplay {

class AccountProofs {
 public:
  explicit AccountProofs(engine::Preferences& prefs) : prefs_(prefs) {}

  void remember_secret(const std::string& user_name, const std::string& secret);
  std::string secret_for(const std::string& user_name) const;
  void remember_token(const std::string& token);
  std::string token() const;

  // Adds the proof of `user_name` to a request: its secret when one is kept, else the sign-in
  // token when there is one, else nothing.
  void add_to(boost::json::object& request, const std::string& user_name) const;

  // A sign-in that the "SnsLogin" scene just finished, for the menu to carry on with; taken once.
  void mark_google_signed_in();
  bool take_google_signed_in();

 private:
  engine::Preferences& prefs_;
};

}  // namespace offlineplay
