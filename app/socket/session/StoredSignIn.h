#pragma once
// The sign-in a device keeps between runs in its stored preferences: the user name ("USERNAME"),
// the route it came by ("LOGIN", a LOGIN_MODE number) and the name the server gave a guest
// ("GUESTNAME"). With both name and route stored, the next start signs in again by that route.

#include <optional>
#include <string>

#include "app/socket/session/SessionTypes.h"

namespace engine {
class Preferences;
}

namespace offlineplay {

struct PlayerAccount;

class StoredSignIn {
 public:
  static constexpr char kUserName[] = "USERNAME";
  static constexpr char kLogin[] = "LOGIN";
  static constexpr char kGuestName[] = "GUESTNAME";

  explicit StoredSignIn(engine::Preferences& prefs) : prefs_(prefs) {}

  std::optional<std::string> user_name() const;
  // Nothing when none is stored or the stored number names no route.
  std::optional<LOGIN_MODE> route() const;
  std::optional<std::string> guest_name() const;
  // Both name and route are stored.
  bool complete() const { return user_name() && route(); }
  // Puts what is stored into `account`; what is not stored stays.
  void RestoreInto(PlayerAccount& account) const;

  void Remember(const std::string& user_name, LOGIN_MODE route);
  void RememberRoute(LOGIN_MODE route);
  // A name the server signed up; a guest's (one that contains "Guest") is also the guest name.
  void RememberSignedUp(const std::string& user_name);
  // Signing out: name and route go, a guest name stays.
  void Forget();
  void ForgetRoute();

 private:
  engine::Preferences& prefs_;
};

}  // namespace offlineplay
