#pragma once
// The login scene's forms: registration, e-mail login, and the phone route's two steps.

namespace engine {
class Node;
}
namespace contest {
class GoogleLoginPanel;
class Login;
class PhoneNumberLoginPanel;
}  // namespace contest

namespace scenes {

// "SignUp" and "LoginForm" under `camera`, hidden, wired to `login`.
void build_account_forms(engine::Node& camera, contest::Login& login);
// "PhoneLogin" under `camera`, hidden, with its number and code steps and busy overlay.
engine::Node& build_phone_login(engine::Node& camera, contest::PhoneNumberLoginPanel& phone);
// "GoogleTokens" under `camera`, hidden: Google tokens typed by hand, for checking the sign-in
// service from a device.
engine::Node& build_google_token_form(engine::Node& camera, contest::GoogleLoginPanel& google);

}  // namespace scenes
