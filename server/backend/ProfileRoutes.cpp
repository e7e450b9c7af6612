/*
 * Serves the two account reads. Each turns the form's session token into a caller or a ready
 * refusal, looks the account up, builds the JSON and lets renewed() add a fresh token when one is
 * due. user_data requires the form's user id to be the caller's; user_by_id takes any valid
 * session.
 */
#include "server/backend/ProfileRoutes.h"

#include <boost/json/array.hpp>

#include "protocol/contest/BackendRoutes.h"

namespace backend {

namespace {

namespace field = protocol::contest::field;
namespace answer = protocol::contest::answer;

}  // namespace

Answer ProfileRoutes::user_data(const auth::FormFields& form, std::int64_t now) const {
  const auto checked = sessions_.owner(form, now);
  const auto* caller = std::get_if<Session>(&checked);
  if (caller == nullptr) return std::get<Answer>(checked);
  const auto found = users_.by_id(caller->user_id);
  if (!found) return failure(found.failure());
  // The token was good but its account is missing, so the client is answered as if it had no
  // session.
  if (!*found) return failure("no such account", 401);
  Answer record = success("user data");
  record.body[answer::data] = user_record_json(**found, RecordFor::restore);
  return sessions_.renewed(*caller, std::move(record), now);
}

Answer ProfileRoutes::user_by_id(const auth::FormFields& form, std::int64_t now) const {
  const auto checked = sessions_.caller(form, now);
  const auto* caller = std::get_if<Session>(&checked);
  if (caller == nullptr) return std::get<Answer>(checked);
  const std::string id = form.get(std::string(field::user_id));
  const auto found = users_.by_id(id);
  if (!found) return failure(found.failure());
  // This id comes from the form, so a miss says nothing about the session and travels as 200.
  if (!*found) return failure("no such user");
  Answer profile = success("user profile");
  profile.body[answer::response] = boost::json::array{profile_json(**found, id == caller->user_id)};
  return sessions_.renewed(*caller, std::move(profile), now);
}

}  // namespace backend
