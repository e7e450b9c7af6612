#pragma once
// The routes that create accounts and sign them in: "api/registration", "api/login" (e-mail and
// password; a verified phone number or Google e-mail, with the sign-in service's token) and
// "login/social_login" (a guest id with its secret, or a Facebook id with its token). Every
// successful login hands out a session token.

#include <cstdint>
#include <string>

#include "server/auth/FormFields.h"
#include "server/auth/SignInProof.h"
#include "server/backend/Answer.h"
#include "server/backend/BackendSettings.h"
#include "server/backend/LoginThrottle.h"
#include "server/backend/PasswordHasher.h"
#include "server/backend/SessionGuard.h"
#include "server/backend/UserStore.h"

namespace backend {

struct SignInParts {
  UserStore& users;
  const PasswordHasher& passwords;
  const SessionGuard& sessions;
  const auth::SignInProof& proof;
  const BackendSettings& settings;
  LoginThrottle& throttle;
};

class SignInRoutes {
 public:
  explicit SignInRoutes(SignInParts parts) : parts_(parts) {}

  Answer registration(const auth::FormFields& form) const;
  Answer login(const auth::FormFields& form, std::int64_t now) const;
  Answer social_login(const auth::FormFields& form, std::int64_t now) const;

 private:
  Answer password_login(const std::string& email, const std::string& password, std::int64_t now) const;
  Answer phone_login(const std::string& number, const std::string& token, std::int64_t now) const;
  Answer google_login(const std::string& email, const std::string& token, std::int64_t now) const;
  Answer guest_login(const auth::FormFields& form, std::int64_t now) const;
  Answer facebook_login(const auth::FormFields& form, std::int64_t now) const;
  // The login answer for `user`, or the failure of finding or making it.
  Answer logged_in(const ludo::Result<UserRecord>& user, std::int64_t now) const;
  // The social login answer for `user`, with `secret` for a guest's first login.
  Answer socially_in(const UserRecord& user, const std::string& secret, std::int64_t now) const;
  // The account `find` gives, or the one `make` creates when there is none.
  ludo::Result<UserRecord> found_or_made(const UserStore::Found& found, const NewUser& make) const;

  SignInParts parts_;
};

}  // namespace backend
