/*
 * Turns sign-in calls into form posts under base_url_ and the answers into callbacks. Phone code
 * requests report through a VerificationStep; the typed code, Google and Facebook all go through
 * sign_in(), with only the route and fields differing, and it remembers the user's id. The Http
 * service runs the callbacks, and no lock guards the stored id.
 */
#include "app/platform/net/NetAuth.h"

#include <utility>

#include "app/platform/net/SignInAnswer.h"

namespace net {

using services::PhoneVerification;

// Calls step once per answer: failed with the error, or code_sent with the verification id that
// verify_phone_code() takes.
void NetAuth::send_phone_code(const std::string& phone_number, std::uint32_t /*timeout_ms*/,
                              const std::string& resend_token, VerificationStep step) {
  http_.post_form(base_url_ + "/phone/send-code", {{"phone_number", phone_number}, {"resend_token", resend_token}},
                  [step = std::move(step)](const services::HttpResponse& response) {
                    if (!step) return;
                    PhoneVerification report;
                    const auto answer = read_sign_in_answer(response);
                    if (!answer) {
                      report.kind = PhoneVerification::Kind::failed;
                      report.error = answer.error();
                    } else {
                      report.kind = PhoneVerification::Kind::code_sent;
                      report.verification_id = text_at(*answer, "verification_id");
                      report.resend_token = text_at(*answer, "resend_token");
                    }
                    step(report);
                  });
}

void NetAuth::verify_phone_code(const std::string& verification_id, const std::string& code, SignedIn done) {
  sign_in("/phone/sign-in", {{"verification_id", verification_id}, {"code", code}}, std::move(done));
}

void NetAuth::sign_in_with_google(const std::string& id_token, const std::string& /*access_token*/, SignedIn done) {
  sign_in("/google/sign-in", {{"credential", id_token}}, std::move(done));
}

void NetAuth::sign_in_with_facebook(const std::string& access_token, SignedIn done) {
  sign_in("/facebook/sign-in", {{"credential", access_token}}, std::move(done));
}

void NetAuth::sign_in(const std::string& route, const std::map<std::string, std::string>& fields, SignedIn done) {
  // The callback holds this, so the NetAuth has to exist until the answer has arrived.
  http_.post_form(base_url_ + route, fields, [this, done = std::move(done)](const services::HttpResponse& response) {
    auto user = read_signed_in_user(response);
    // Stored before done runs, so done can already read current_user_id(). A failed sign-in leaves
    // the earlier id in place.
    if (user) current_user_id_ = user->user_id;
    if (done) done(user);
  });
}

}  // namespace net
