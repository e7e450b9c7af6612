/*
 * Reads and writes the sign-in entries in the stored preferences, where an absent key counts as no
 * value rather than an empty one. Name and route are separate entries, so either can be present
 * alone and each is restored on its own.
 */
#include "app/socket/session/StoredSignIn.h"

#include "app/platform/engine/Preferences.h"
#include "app/socket/session/PlayerAccount.h"

namespace offlineplay {
namespace {

std::optional<std::string> stored_text(const engine::Preferences& prefs, const char* key) {
  if (!prefs.has(key)) return std::nullopt;
  return prefs.get_string(key);
}

}  // namespace

std::optional<std::string> StoredSignIn::user_name() const { return stored_text(prefs_, kUserName); }

std::optional<std::string> StoredSignIn::guest_name() const { return stored_text(prefs_, kGuestName); }

std::optional<LOGIN_MODE> StoredSignIn::route() const {
  if (!prefs_.has(kLogin)) return std::nullopt;
  const int number = prefs_.get_int(kLogin, -1);
  // Checked before the cast, so a stored 4 gives nothing. The bounds rely on facebook and phone
  // being the lowest and highest routes, with no gaps between.
  if (number < static_cast<int>(LOGIN_MODE::facebook) || number > static_cast<int>(LOGIN_MODE::phone)) return std::nullopt;
  return static_cast<LOGIN_MODE>(number);
}

void StoredSignIn::RestoreInto(PlayerAccount& account) const {
  if (auto name = user_name()) account.name = std::move(*name);
  if (auto stored = route()) account.route = *stored;
}

void StoredSignIn::Remember(const std::string& user_name, LOGIN_MODE route) {
  prefs_.set_string(kUserName, user_name);
  RememberRoute(route);
}

void StoredSignIn::RememberRoute(LOGIN_MODE route) { prefs_.set_int(kLogin, static_cast<int>(route)); }

void StoredSignIn::RememberSignedUp(const std::string& user_name) {
  prefs_.set_string(kUserName, user_name);
  // The match is case-sensitive and may be anywhere in the name: "Guest12" is kept as guest name
  // too, "guest12" is not.
  if (user_name.find("Guest") != std::string::npos) prefs_.set_string(kGuestName, user_name);
}

void StoredSignIn::Forget() {
  prefs_.remove(kUserName);
  ForgetRoute();
}

void StoredSignIn::ForgetRoute() { prefs_.remove(kLogin); }

}  // namespace offlineplay
