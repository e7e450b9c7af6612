/*
 * Checks the session token in a form and puts new tokens into answers. The variant holds either
 * the session or a refusal ready to send, which a route can return as it is. owner() adds an
 * identity check to caller(), and renewed() leaves issuing to with_session().
 */
#include "server/backend/SessionGuard.h"

#include "protocol/contest/BackendRoutes.h"

namespace backend {

namespace field = protocol::contest::field;
namespace answer = protocol::contest::answer;

std::variant<Session, Answer> SessionGuard::caller(const auth::FormFields& form, std::int64_t now) const {
  auto session = tokens_.check(form.get(std::string(field::session_token)), now);
  if (!session) return failure(session.error(), 401);
  return std::move(session).value();
}

std::variant<Session, Answer> SessionGuard::owner(const auth::FormFields& form, std::int64_t now) const {
  auto found = caller(form, now);
  const auto* who = std::get_if<Session>(&found);
  // Compared only when the token passed, so a bad token stays a 401 and never becomes a 403.
  if (who != nullptr && who->user_id != form.get(std::string(field::user_id))) {
    return failure("this session may not use that user id", 403);
  }
  return found;
}

Answer SessionGuard::renewed(const Session& caller, Answer answer, std::int64_t now) const {
  if (!tokens_.due_for_renewal(caller, now)) return answer;
  return with_session(caller.user_id, std::move(answer), now);
}

// Keeps the answer's other keys and replaces any session fields already there.
Answer SessionGuard::with_session(const std::string& user_id, Answer answer, std::int64_t now) const {
  const Session session = tokens_.issue(user_id, now);
  answer.body[answer::session_token] = session.token;
  answer.body[answer::session_expires_at] = std::to_string(session.expires_at);
  return answer;
}

}  // namespace backend
