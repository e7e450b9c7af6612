/*
 * Reads and writes the player's account entries straight through to the preferences, with no copy
 * in memory, so separate StoredAccount objects over the same preferences see the same state.
 */
#include "app/contest/accounts/StoredAccount.h"

#include "app/platform/engine/Preferences.h"

namespace contest {

namespace {

constexpr char kGuestId[] = "guestId";

}  // namespace

bool StoredAccount::remembered() const { return !user_id().empty() && !session_token().empty(); }

std::string StoredAccount::user_id() const { return prefs_.get_string(kUserId); }

std::string StoredAccount::session_token() const { return prefs_.get_string(kSessionToken); }

void StoredAccount::Remember(const std::string& user_id, const std::string& session_token) {
  prefs_.set_string(kUserId, user_id);
  prefs_.set_string(kSessionToken, session_token);
}

void StoredAccount::RenewSession(const std::string& session_token) {
  // An empty token leaves the stored one in place, so the player stays remembered.
  if (!session_token.empty()) prefs_.set_string(kSessionToken, session_token);
}

void StoredAccount::Forget() {
  prefs_.remove(kUserId);
  prefs_.remove(kSessionToken);
}

std::string StoredAccount::guest_secret(std::string_view guest_id) const {
  // One guest is kept at a time: after storing guest 222222 over 111111, asking for 111111 gives
  // an empty secret.
  return prefs_.get_string(kGuestId) == guest_id ? prefs_.get_string(kGuestSecret) : std::string();
}

void StoredAccount::RememberGuestSecret(std::string_view guest_id, const std::string& secret) {
  prefs_.set_string(kGuestId, std::string(guest_id));
  prefs_.set_string(kGuestSecret, secret);
}

}  // namespace contest
