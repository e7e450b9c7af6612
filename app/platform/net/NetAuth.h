#pragma once
// services::Auth against `ludo-server auth` over the app's HTTP client. Answers arrive on the frame
// loop (the HTTP client hands them there). The phone cannot read texts here, so a verification
// never completes or times out on its own: the typed code signs in.

#include <string>

#include "app/platform/services/Auth.h"
#include "app/platform/services/Http.h"

namespace net {

class NetAuth final : public services::Auth {
 public:
  // `base_url` is "http://host:port" of the sign-in service; `http` must outlive this.
  NetAuth(services::Http& http, std::string base_url) : http_(http), base_url_(std::move(base_url)) {}

  void send_phone_code(const std::string& phone_number, std::uint32_t timeout_ms, const std::string& resend_token,
                       VerificationStep step) override;
  void verify_phone_code(const std::string& verification_id, const std::string& code, SignedIn done) override;
  void sign_in_with_google(const std::string& id_token, const std::string& access_token, SignedIn done) override;
  void sign_in_with_facebook(const std::string& access_token, SignedIn done) override;
  std::string current_user_id() const override { return current_user_id_; }

 private:
  void sign_in(const std::string& route, const std::map<std::string, std::string>& fields, SignedIn done);

  services::Http& http_;
  std::string base_url_;
  std::string current_user_id_;
};

}  // namespace net
