#pragma once
// The hosted sign-in service: phone numbers verified by a one-time code, and sign-in with a Google
// or Facebook credential. Each sign-in yields a signed identity token that the backend and the
// room service check. Answers run on the frame loop.

#include <cstdint>
#include <functional>
#include <string>

#include "common/Result.h"

namespace services {

struct AuthUser {
  std::string user_id;
  std::string identity_token;  // signed token text, handed to the backend and the room service
  std::string display_name;
  std::string email;
  std::string phone_number;
};

// One step of a phone verification; a verification may report several (code sent, then verified on
// its own or timed out).
struct PhoneVerification {
  enum class Kind {
    code_sent,      // verification_id and resend_token are set
    auto_verified,  // the phone read the code itself: verification_id and code are set
    failed,         // error is set
    auto_retrieval_timed_out,
  };
  Kind kind = Kind::failed;
  std::string verification_id;
  std::string resend_token;
  std::string code;
  std::string error;
};

class Auth {
 public:
  using VerificationStep = std::function<void(const PhoneVerification&)>;
  using SignedIn = std::function<void(const ludo::Result<AuthUser>&)>;

  virtual ~Auth() = default;

  // Texts a code to `phone_number` (international form, "+91..."); `step` gets code_sent or failed,
  // and possibly auto_verified or auto_retrieval_timed_out after it. `resend_token` is empty or the
  // one of an earlier code_sent for the same number.
  virtual void send_phone_code(const std::string& phone_number, std::uint32_t timeout_ms,
                               const std::string& resend_token, VerificationStep step) = 0;
  // Signs in with the code of a verification; the user or the failure text.
  virtual void verify_phone_code(const std::string& verification_id, const std::string& code, SignedIn done) = 0;
  // Signs in with a Google ID token (`access_token` may be empty); the user or the failure text.
  virtual void sign_in_with_google(const std::string& id_token, const std::string& access_token, SignedIn done) = 0;
  // Signs in with a Facebook access token; the user or the failure text.
  virtual void sign_in_with_facebook(const std::string& access_token, SignedIn done) = 0;
  // The signed-in user's id; empty when nobody is signed in.
  virtual std::string current_user_id() const = 0;
};

}  // namespace services
