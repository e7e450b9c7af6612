/*
 * Runs the phone sign-in as two requests to the auth service, each with a callback that may arrive
 * much later. The first asks for a code and keeps the verification id from its answer; the second
 * sends that id back with the typed code. Only after the second succeeds is the number stored and
 * control passed to Login, so the code step depends on the fields the number step left behind.
 */
#include "app/contest/accounts/PhoneNumberLoginPanel.h"

#include <algorithm>

#include "app/contest/accounts/Login.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Input.h"

namespace contest {

namespace {

bool digits_only(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

void show(engine::Node* node, bool shown) {
  if (node != nullptr) node->set_active(shown);
}

}  // namespace

void PhoneNumberLoginPanel::Busy(bool shown) { show(waitScreen, shown); }

void PhoneNumberLoginPanel::SendMessageButton() {
  const std::string number = phoneNumberField != nullptr ? phoneNumberField->text() : std::string();
  auto* auth = app().services().auth.get();
  if (!digits_only(number) || auth == nullptr) return;
  Busy(true);
  // A resend token belongs to the number it was issued for, so it is kept only when the same
  // number is sent again. The initial "null" never equals a digits-only text, so the first send
  // starts without a token.
  if (number != lastPhoneNumber) forceResendingToken.clear();
  lastPhoneNumber = number;
  enteredPhoneNumber = number;
  auth->send_phone_code(kCountryCode + number, timeoutDurationMs, forceResendingToken,
                        [this, alive = liveness()](const services::PhoneVerification& step) {
                          // The callback can outlive the panel; nothing of this object may be
                          // touched once the liveness token has expired.
                          if (alive.expired()) return;
                          using Kind = services::PhoneVerification::Kind;
                          switch (step.kind) {
                            case Kind::code_sent:
                              forceResendingToken = step.resend_token;
                              verificationId = step.verification_id;
                              show(EnterPhoneNumberScreen, false);
                              show(EnterPasswordScreen, true);
                              break;
                            case Kind::failed:
                              app().log("VerificationBeenFailed : " + step.error);
                              break;
                            case Kind::auto_verified:
                            case Kind::auto_retrieval_timed_out:
                              // The code must still be typed.
                              break;
                          }
                          Busy(false);
                        });
}

void PhoneNumberLoginPanel::EnterPasswordButton() {
  auto* auth = app().services().auth.get();
  // Without a verification id from a code_sent step there is nothing to check the code against, so
  // the press does nothing.
  if (verificationId.empty() || auth == nullptr) return;
  Busy(true);
  const std::string code = passwordField != nullptr ? passwordField->text() : std::string();
  auth->verify_phone_code(verificationId, code, [this, alive = liveness()](const ludo::Result<services::AuthUser>& user) {
    if (alive.expired()) return;
    if (!user) {
      Busy(false);
      app().log("phone sign-in failed: " + user.error());
      return;
    }
    // The overlay stays up: the backend login's own loading panel takes over.
    show(PhoneLoginScreen, false);
    // The number has to be stored before the call below, since login type 2 works from the stored
    // number.
    app().prefs().set_string(StoredAccount::kPhoneNumber, enteredPhoneNumber);
    if (auto* login = app().instances().get<Login>()) login->LOgin(2, user->identity_token);
  });
}

}  // namespace contest
