#pragma once
// The routes that read an account under a session: "api/user_data" (the session's own record)
// and "user/user_byid" (any player's public profile; the owner's also shows e-mail and mobile).

#include <cstdint>

#include "server/auth/FormFields.h"
#include "server/backend/Answer.h"
#include "server/backend/SessionGuard.h"
#include "server/backend/UserStore.h"

namespace backend {

class ProfileRoutes {
 public:
  ProfileRoutes(const UserStore& users, const SessionGuard& sessions) : users_(users), sessions_(sessions) {}

  Answer user_data(const auth::FormFields& form, std::int64_t now) const;
  Answer user_by_id(const auth::FormFields& form, std::int64_t now) const;

 private:
  const UserStore& users_;
  const SessionGuard& sessions_;
};

}  // namespace backend
