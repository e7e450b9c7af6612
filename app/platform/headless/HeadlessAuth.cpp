/*
 * Plays the sign-in service in memory, calling back before each request returns. A phone sign-in
 * takes two calls: send_phone_code() stores a code under a new verification id, and
 * verify_phone_code() consumes that entry. Google and Facebook share one path that looks the token
 * up or makes a user from it. Successful sign-ins end in signed_in(), which sets the current user.
 */
#include "app/platform/headless/HeadlessAuth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace headless {
namespace {

using services::PhoneVerification;

// E.164: "+" and 8 to 15 digits.
bool international_number(const std::string& number) {
  // The sizes count the plus sign, and testing them first keeps front() away from an empty string.
  if (number.size() < 9 || number.size() > 16 || number.front() != '+') return false;
  return std::all_of(number.begin() + 1, number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

PhoneVerification verification_step(PhoneVerification::Kind kind, std::string id) {
  PhoneVerification step;
  step.kind = kind;
  step.verification_id = std::move(id);
  return step;
}

PhoneVerification failed(std::string error) {
  PhoneVerification step;
  step.kind = PhoneVerification::Kind::failed;
  step.error = std::move(error);
  return step;
}

}  // namespace

void HeadlessAuth::send_phone_code(const std::string& phone_number, std::uint32_t timeout_ms,
                                   const std::string& resend_token, VerificationStep step) {
  // Recorded before any check, so failed requests and those without a callback are listed too.
  phone_requests.push_back(PhoneRequest{phone_number, timeout_ms, resend_token});
  if (!step) return;
  if (!phone_failure.empty()) return step(failed(phone_failure));
  if (!international_number(phone_number)) return step(failed("invalid phone number"));
  // The first send gives code 271829. The fourth gives 1087316 modulo 1000000, padded to "087316".
  ++sends_;
  const std::string id = fmt::format("verification-{}", sends_);
  // Distinct per send, so a code of an earlier verification does not pass for a later one.
  const std::string code = fmt::format("{:06}", (sends_ * 271'829) % 1'000'000);
  // Stored before the callback runs, so the callback can verify the code straight away.
  codes[id] = SentCode{phone_number, code};
  last_verification_id_ = id;
  last_code_ = code;
  auto sent = verification_step(PhoneVerification::Kind::code_sent, id);
  sent.resend_token = fmt::format("resend-{}", sends_);
  step(sent);
  // Automatic verification only reports the code; nobody is signed in until verify_phone_code()
  // gets it.
  if (after_code_sent == AfterCodeSent::auto_verified) {
    auto verified = verification_step(PhoneVerification::Kind::auto_verified, id);
    verified.code = code;
    step(verified);
  } else if (after_code_sent == AfterCodeSent::auto_retrieval_timed_out) {
    step(verification_step(PhoneVerification::Kind::auto_retrieval_timed_out, id));
  }
}

void HeadlessAuth::verify_phone_code(const std::string& verification_id, const std::string& code, SignedIn done) {
  const auto it = codes.find(verification_id);
  if (it == codes.end()) {
    if (done) done(ludo::error("unknown verification"));
    return;
  }
  // A wrong code keeps the entry, so the same verification can be tried again.
  if (it->second.code != code) {
    if (done) done(ludo::error("invalid verification code"));
    return;
  }
  // Copied first because erasing the entry destroys the number it holds.
  const std::string number = it->second.phone_number;
  codes.erase(it);
  signed_in(services::AuthUser{.user_id = "phone:" + number,
                               .identity_token = "headless-token:" + number,
                               .display_name = {},
                               .email = {},
                               .phone_number = number},
            done);
}

void HeadlessAuth::sign_in_with_google(const std::string& id_token, const std::string& /*access_token*/,
                                       SignedIn done) {
  // Only the ID token decides the outcome; the access token is ignored.
  sign_in_with_credential("google", id_token, done);
}

void HeadlessAuth::sign_in_with_facebook(const std::string& access_token, SignedIn done) {
  sign_in_with_credential("facebook", access_token, done);
}

void HeadlessAuth::sign_in_with_credential(const std::string& provider, const std::string& token,
                                           const SignedIn& done) {
  credentials.push_back(token);
  if (!credential_failure.empty() || token.empty()) {
    // An empty token is reported as such even when credential_failure is set.
    if (done) done(ludo::error(token.empty() ? "empty credential" : credential_failure));
    return;
  }
  const auto known = credential_users.find(token);
  if (known != credential_users.end()) return signed_in(known->second, done);
  // An unlisted token makes its own user: token "abc" from Google becomes "google:abc", so the
  // same token gives the same user again.
  const std::string user_id = provider + ":" + token;
  signed_in(services::AuthUser{.user_id = user_id,
                               .identity_token = "headless-token:" + user_id,
                               .display_name = {},
                               .email = {},
                               .phone_number = {}},
            done);
}

void HeadlessAuth::signed_in(const services::AuthUser& user, const SignedIn& done) {
  // Set before the callback, which can then already read current_user_id().
  current_user_id_ = user.user_id;
  if (done) done(user);
}

}  // namespace headless
