/*
 * Answers Google sign-ins from settings a test prepares and records the options of each request. A
 * failure text outranks an account; with neither, the default answer goes out.
 */
#include "app/platform/headless/HeadlessGoogle.h"

namespace headless {

using services::GoogleSignIn;

void HeadlessGoogle::sign_in(const services::GoogleSignInOptions& options,
                             std::function<void(const GoogleSignIn&)> done) {
  requests.push_back(options);
  GoogleSignIn answer;
  if (!failure.empty()) {
    answer = GoogleSignIn{
        .outcome = GoogleSignIn::Outcome::failed, .account = {}, .status_code = failure_status, .error = failure};
  } else if (account) {
    answer =
        GoogleSignIn{.outcome = GoogleSignIn::Outcome::signed_in, .account = *account, .status_code = 0, .error = {}};
    // The games sign-in brings no ID token, and none is given unless asked for.
    if (options.games || !options.request_id_token) answer.account.id_token.clear();
    // Cleared in the answer's copy, so `account` still has its email for a later request.
    if (!options.request_email) answer.account.email.clear();
  }
  if (done) done(answer);
}

}  // namespace headless
