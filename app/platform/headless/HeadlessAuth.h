#pragma once
// The sign-in service of a headless device. Codes it "texts" are kept where a test reads them, and
// verifying with that code signs the number in with the token "headless-token:<number>". Google and
// Facebook credentials are accepted unless a test says otherwise. Answers come at once.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/platform/services/Auth.h"

namespace headless {

class HeadlessAuth : public services::Auth {
 public:
  struct PhoneRequest {
    std::string phone_number;
    std::uint32_t timeout_ms = 0;
    std::string resend_token;
  };
  struct SentCode {
    std::string phone_number;
    std::string code;
  };
  // What a verification reports after code_sent.
  enum class AfterCodeSent { nothing, auto_verified, auto_retrieval_timed_out };

  void send_phone_code(const std::string& phone_number, std::uint32_t timeout_ms, const std::string& resend_token,
                       VerificationStep step) override;
  void verify_phone_code(const std::string& verification_id, const std::string& code, SignedIn done) override;
  void sign_in_with_google(const std::string& id_token, const std::string& access_token, SignedIn done) override;
  void sign_in_with_facebook(const std::string& access_token, SignedIn done) override;
  std::string current_user_id() const override { return current_user_id_; }

  // The code texted last and its verification; empty before any.
  std::string last_code() const { return last_code_; }
  std::string last_verification_id() const { return last_verification_id_; }

  // Settings a test may change.
  std::string phone_failure;  // non-empty: every send fails with this text
  AfterCodeSent after_code_sent = AfterCodeSent::nothing;
  std::string credential_failure;  // non-empty: every Google or Facebook sign-in fails with this text
  std::map<std::string, services::AuthUser> credential_users;  // by ID or access token; others get a made-up user

  // Records.
  std::vector<PhoneRequest> phone_requests;
  std::map<std::string, SentCode> codes;  // by verification id; a verified one is removed
  std::vector<std::string> credentials;   // tokens presented to sign_in_with_google / _facebook

 private:
  void sign_in_with_credential(const std::string& provider, const std::string& token, const SignedIn& done);
  void signed_in(const services::AuthUser& user, const SignedIn& done);

  std::string current_user_id_;
  std::string last_code_;
  std::string last_verification_id_;
  int sends_ = 0;
};

}  // namespace headless
