#pragma once
// The phone route of the login scene: a ten-digit number gets a one-time code from the sign-in
// service, the typed code signs in there, and the verified number logs in to the backend with the
// service's token. A busy overlay covers each request.

#include <cstdint>
#include <string>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Input;
}

namespace contest {

class PhoneNumberLoginPanel : public engine::Component {
 public:
  static constexpr const char* kCountryCode = "+91";

  ui::Input* phoneNumberField = nullptr;
  ui::Input* passwordField = nullptr;  // the one-time code
  std::uint32_t timeoutDurationMs = 1000;
  std::string forceResendingToken;
  std::string verificationId;
  std::string lastPhoneNumber = "null";
  std::string enteredPhoneNumber;
  engine::Node* PhoneLoginScreen = nullptr;
  engine::Node* EnterPhoneNumberScreen = nullptr;
  engine::Node* EnterPasswordScreen = nullptr;
  engine::Node* waitScreen = nullptr;

  // Digits only (an empty number passes); anything else sends nothing.
  void SendMessageButton();
  void EnterPasswordButton();
  void ResendPasswordButton() { forceResendingToken.clear(); }

 private:
  void Busy(bool shown);
};

}  // namespace contest
