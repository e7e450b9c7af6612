/*
 * Signs in with one HTTP post and turns the response into exactly one of three outcomes: signed
 * in, cancelled or failed. Nothing is kept between calls, so the result passed to done is the only
 * record of the sign-in.
 */
#include "app/platform/net/NetGoogle.h"

#include <utility>

#include "app/platform/net/SignInAnswer.h"

namespace net {

namespace {
// What the stand-in answers when no identity is chosen.
constexpr int kNoIdentity = 409;
}  // namespace

void NetGoogle::sign_in(const services::GoogleSignInOptions& options,
                        std::function<void(const services::GoogleSignIn&)> done) {
  // Worked out before the request because options is a reference that may be gone when the
  // response arrives. A games sign-in gets an empty id_token even if it asked for one.
  const bool with_token = options.request_id_token && !options.games;
  http_.post_form(base_url_ + "/google/authorize", {},
                  [with_token, done = std::move(done)](const services::HttpResponse& response) {
                    // No state depends on the response, so without a callback there is nothing to
                    // do.
                    if (!done) return;
                    services::GoogleSignIn result;
                    const auto answer = read_sign_in_answer(response);
                    if (answer) {
                      result.outcome = services::GoogleSignIn::Outcome::signed_in;
                      result.account = {.user_id = text_at(*answer, "user_id"),
                                        .display_name = text_at(*answer, "display_name"),
                                        .email = text_at(*answer, "email"),
                                        .picture_url = text_at(*answer, "picture_url"),
                                        .id_token = with_token ? text_at(*answer, "credential") : std::string(),
                                        .access_token = {}};
                    } else if (response.status == kNoIdentity) {
                      result.outcome = services::GoogleSignIn::Outcome::cancelled;
                    } else {
                      result.outcome = services::GoogleSignIn::Outcome::failed;
                      // A status of 0 here means that no response came at all.
                      result.status_code = response.status;
                      result.error = answer.error();
                    }
                    done(result);
                  });
}

}  // namespace net
