#pragma once
// The session check of every route that reads or changes an account: the form's session token
// must be valid, and where the route names an account by `user_id`, the token must be that
// account's. A success answer to a token past half its life carries a renewed one.

#include <cstdint>
#include <string>
#include <variant>

#include "server/auth/FormFields.h"
#include "server/backend/Answer.h"
#include "server/backend/SessionTokens.h"

namespace backend {

class SessionGuard {
 public:
  explicit SessionGuard(const SessionTokens& tokens) : tokens_(tokens) {}

  // The signed-in caller, or the refusal to answer with (401).
  std::variant<Session, Answer> caller(const auth::FormFields& form, std::int64_t now) const;
  // The caller when the form's `user_id` is the session's own, or the refusal (401, or 403 for
  // another account's id).
  std::variant<Session, Answer> owner(const auth::FormFields& form, std::int64_t now) const;

  // `answer` with a renewed session when the caller's token is due for one.
  Answer renewed(const Session& caller, Answer answer, std::int64_t now) const;
  // `answer` with a new session for `user_id` (what every successful login hands out).
  Answer with_session(const std::string& user_id, Answer answer, std::int64_t now) const;

 private:
  const SessionTokens& tokens_;
};

}  // namespace backend
