#pragma once
// The login scene's forms: registration, e-mail login, and the phone route's two steps.

namespace engine {
class Node;
}
namespace contest {
class Login;
class PhoneNumberLoginPanel;
}  // namespace contest

namespace scenes {

// "SignUp" and "LoginForm" under `camera`, hidden, wired to `login`.
void build_account_forms(engine::Node& camera, contest::Login& login);
// "PhoneLogin" under `camera`, hidden, with its number and code steps and busy overlay.
engine::Node& build_phone_login(engine::Node& camera, contest::PhoneNumberLoginPanel& phone);

}  // namespace scenes
