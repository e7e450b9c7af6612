/*
 * Keeps sign-in proofs as preference entries: one secret per user name, a single token shared by
 * all names, and a mark that is used up when read. Requests get at most one proof through add_to.
 */
#include "app/socket/lobby/AccountProofs.h"

#include "app/platform/engine/Preferences.h"

namespace offlineplay {

namespace {
// The user name is appended, so "Player1" is kept under "SECRET:Player1".
constexpr char kSecretPrefix[] = "SECRET:";
constexpr char kToken[] = "SIGNIN_TOKEN";
constexpr char kGoogleSignedIn[] = "GOOGLE_SIGNED_IN";
}  // namespace

void AccountProofs::remember_secret(const std::string& user_name, const std::string& secret) {
  // A reply that carries no secret must not wipe out the one stored earlier for that name.
  if (user_name.empty() || secret.empty()) return;
  prefs_.set_string(kSecretPrefix + user_name, secret);
}

std::string AccountProofs::secret_for(const std::string& user_name) const {
  return prefs_.get_string(kSecretPrefix + user_name);
}

void AccountProofs::remember_token(const std::string& token) { prefs_.set_string(kToken, token); }

std::string AccountProofs::token() const { return prefs_.get_string(kToken); }

void AccountProofs::add_to(boost::json::object& request, const std::string& user_name) const {
  if (const auto secret = secret_for(user_name); !secret.empty()) {
    request["secret"] = secret;
  } else if (const auto signed_in = token(); !signed_in.empty()) {
    request["token"] = signed_in;
  }
}

void AccountProofs::mark_google_signed_in() { prefs_.set_int(kGoogleSignedIn, 1); }

bool AccountProofs::take_google_signed_in() {
  const bool marked = prefs_.get_int(kGoogleSignedIn) == 1;
  // Removed whatever it held, so one finished sign-in is carried on only once.
  prefs_.remove(kGoogleSignedIn);
  return marked;
}

}  // namespace offlineplay
