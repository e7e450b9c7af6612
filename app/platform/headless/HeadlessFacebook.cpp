/*
 * Answers Facebook calls from what a test has set, inside the call itself, and counts or records
 * logins, logouts and graph queries. A login copies `identity` into the session that the graph
 * queries depend on.
 */
#include "app/platform/headless/HeadlessFacebook.h"

namespace headless {

using services::FacebookLogin;

void HeadlessFacebook::initialise(std::function<void(bool ok)> done) {
  initialised = initialise_succeeds;
  if (done) done(initialised);
}

void HeadlessFacebook::log_in(const std::vector<std::string>& permissions,
                              std::function<void(const FacebookLogin&)> done) {
  login_permissions.push_back(permissions);
  // Sent unchanged when neither a failure text nor an identity is set. In that case, as after a
  // failure, an earlier session stays logged in.
  FacebookLogin answer;
  if (!login_failure.empty()) {
    answer = FacebookLogin{.outcome = FacebookLogin::Outcome::failed, .user = {}, .error = login_failure};
  } else if (identity) {
    logged_in_ = *identity;
    // Grants exactly what was asked for, replacing any permissions set in `identity`.
    logged_in_->permissions = permissions;
    answer = FacebookLogin{.outcome = FacebookLogin::Outcome::logged_in, .user = *logged_in_, .error = {}};
  }
  if (done) done(answer);
}

void HeadlessFacebook::log_out() {
  ++logouts;
  logged_in_.reset();
}

void HeadlessFacebook::fetch_profile(std::function<void(const ludo::Result<services::FacebookPerson>&)> done) {
  ++profile_queries;
  if (!done) return;
  // Being logged out is reported ahead of a configured graph failure.
  if (!logged_in_) return done(ludo::error("not logged in"));
  if (!graph_failure.empty()) return done(ludo::error(graph_failure));
  done(services::FacebookPerson{logged_in_->user_id, logged_in_->name, logged_in_->picture_url});
}

void HeadlessFacebook::fetch_friends(
    std::function<void(const ludo::Result<std::vector<services::FacebookPerson>>&)> done) {
  ++friend_queries;
  if (!done) return;
  if (!logged_in_) return done(ludo::error("not logged in"));
  if (!graph_failure.empty()) return done(ludo::error(graph_failure));
  done(friends);
}

}  // namespace headless
