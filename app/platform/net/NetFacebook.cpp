/*
 * Signs a player in with one HTTP post and answers later profile and friends questions from the
 * stored result. log_in reads the response through read_sign_in_answer and keeps the user in
 * user_; fetch_profile and fetch_friends then call back at once, without a request. With no stored
 * user, both report an error.
 */
#include "app/platform/net/NetFacebook.h"

#include <utility>

#include "app/platform/net/SignInAnswer.h"

namespace net {

namespace {
// Of the failing statuses, the one log_in reports as cancelled, with no error text.
constexpr int kNoIdentity = 409;
}  // namespace

void NetFacebook::initialise(std::function<void(bool ok)> done) {
  initialised_ = true;
  if (done) done(true);
}

void NetFacebook::log_in(const std::vector<std::string>& permissions,
                         std::function<void(const services::FacebookLogin&)> done) {
  http_.post_form(base_url_ + "/facebook/authorize", {},
                  [this, permissions, done = std::move(done)](const services::HttpResponse& response) {
                    services::FacebookLogin result;
                    const auto answer = read_sign_in_answer(response);
                    if (answer) {
                      result.outcome = services::FacebookLogin::Outcome::logged_in;
                      // The permissions are those the caller asked for; the answer is not
                      // consulted about them.
                      result.user = {.access_token = text_at(*answer, "credential"),
                                     .user_id = text_at(*answer, "user_id"),
                                     .name = text_at(*answer, "display_name"),
                                     .picture_url = text_at(*answer, "picture_url"),
                                     .permissions = permissions};
                      // Stored before done runs, so current_user already answers inside the
                      // callback. A cancelled or failed login leaves an earlier user in place.
                      user_ = result.user;
                    } else if (response.status == kNoIdentity) {
                      result.outcome = services::FacebookLogin::Outcome::cancelled;
                    } else {
                      result.outcome = services::FacebookLogin::Outcome::failed;
                      result.error = answer.error();
                    }
                    if (done) done(result);
                  });
}

void NetFacebook::fetch_profile(std::function<void(const ludo::Result<services::FacebookPerson>&)> done) {
  if (!done) return;
  if (!user_) return done(ludo::error("not logged in"));
  done(services::FacebookPerson{user_->user_id, user_->name, user_->picture_url});
}

void NetFacebook::fetch_friends(std::function<void(const ludo::Result<std::vector<services::FacebookPerson>>&)> done) {
  if (!done) return;
  if (!user_) return done(ludo::error("not logged in"));
  // Being logged in with no friends is a success with an empty list, not an error.
  done(std::vector<services::FacebookPerson>{});
}

}  // namespace net
