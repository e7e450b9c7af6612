/*
 * Builds the sign-in popups and ties each to the component that runs it: Login for registration
 * and e-mail login, PhoneNumberLoginPanel for the phone route, GoogleLoginPanel for typed tokens.
 * The builders store raw pointers to fields and panels in the component, and the buttons call the
 * component's methods by captured reference, so neither side may be destroyed while the other is
 * still in use. The popups come hidden from add_contest_popup, and opening them is left to the
 * callers.
 */
#include "app/scenes/contest/LoginForms.h"

#include "app/contest/accounts/GoogleLoginPanel.h"
#include "app/contest/accounts/Login.h"
#include "app/contest/accounts/PhoneNumberLoginPanel.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/contest/ContestPopup.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/scenes/socket/menu/MenuWidgets.h"

namespace scenes {
namespace {

// Height 70 with rows placed 90 apart leaves a gap of 20 between fields; a taller field needs
// wider row steps.
constexpr engine::Vec2 kFieldSize{480, 70};

ui::Input& add_field(engine::Node& form, const char* name, const char* placeholder, float y,
                     ui::ContentType kind = ui::ContentType::Standard) {
  auto& input = add_input(form, name, "", {0, y}, kFieldSize);
  input.placeholder = placeholder;
  input.set_content_type(kind);
  return input;
}

// A line of error text under a form's fields, hidden until a check fails.
ui::Label& add_error_text(engine::Node& form, const char* name, const char* text, float y) {
  auto& line = add_label(form, name, text, {0, y}, 28, {540, 70}, true);
  line.color = {1.0f, 0.45f, 0.4f, 1};
  line.node().set_active(false);
  return line;
}

void build_sign_up(engine::Node& camera, contest::Login& login) {
  auto& form = add_contest_popup(camera, "SignUp", "Create an account", {640, 1060});
  login.signup = &form;
  login.p_userId = &add_field(form, "UserName", "User name", 330);
  login.p_email = &add_field(form, "Email", "E-mail", 240);
  login.p_pass = &add_field(form, "Password", "Password (8 or more)", 150, ui::ContentType::Password);
  login.pc_pass = &add_field(form, "ConfirmPassword", "Confirm the password", 60, ui::ContentType::Password);
  login.mobileNumber = &add_field(form, "Mobile", "Mobile number", -30, ui::ContentType::DigitsOnly);
  login.p_refer = &add_field(form, "Referral", "Invite code (optional)", -120);
  // Created with no text as well as hidden, so both the text and the visibility have to be set
  // before a message shows.
  login.p_err = &add_error_text(form, "ErrorText", "", -210);
  add_button(form, "Register", "Register", {0, -310}, {420, 90}).on_click.add([&login] { login.RegisterUser(); });
  // TogglePassView takes no argument and also serves the login form's button, so the call does not
  // tell it which form was used.
  add_button(form, "ShowPassword", "Show passwords", {0, -420}, {320, 80}, ButtonStyle::Secondary)
      .on_click.add([&login] { login.TogglePassView(); });
}

void build_login_form(engine::Node& camera, contest::Login& login) {
  auto& form = add_contest_popup(camera, "LoginForm", "Log in", {640, 760});
  login.login = &form;
  login.email = &add_field(form, "Email", "E-mail", 180);
  login.password = &add_field(form, "Password", "Password", 90, ui::ContentType::Password);
  // Sits between the password field, whose bottom edge is at 55, and the button, whose top edge is
  // at -65. It takes 35 to -35, so showing it needs no other element to move.
  auto& banner = form.add_child("LoginErrMSG");
  banner.set_position({0, 0});
  banner.add_component<ui::Sprite>("banner").size = {540, 70};
  add_label(banner, "Label", "Wrong e-mail or password", {0, 0}, 28, {500, 60});
  banner.set_active(false);
  login.loginErrMSG = &banner;
  add_button(form, "LogIn", "Log in", {0, -110}, {420, 90}).on_click.add([&login] {
    // A failure notice from the previous attempt is taken down first; doing this after LOgin could
    // wipe out a notice that the new attempt had just raised.
    if (login.loginErrMSG != nullptr) login.loginErrMSG->set_active(false);
    login.LOgin(1);
  });
  add_button(form, "ShowPassword", "Show password", {0, -220}, {320, 80}, ButtonStyle::Secondary)
      .on_click.add([&login] { login.TogglePassView(); });
}

}  // namespace

void build_account_forms(engine::Node& camera, contest::Login& login) {
  build_sign_up(camera, login);
  build_login_form(camera, login);
}

// One popup holds both steps as child nodes: the number step starts active and the code step
// hidden, with the wait overlay above either. The popup's own hidden state is separate from
// theirs, so closing and reopening it does not by itself go back to the first step.
engine::Node& build_phone_login(engine::Node& camera, contest::PhoneNumberLoginPanel& phone) {
  auto& screen = add_contest_popup(camera, "PhoneLogin", "Phone number", {640, 720});
  phone.PhoneLoginScreen = &screen;

  auto& number = screen.add_child("EnterPhoneNumber");
  phone.EnterPhoneNumberScreen = &number;
  add_label(number, "Hint", "A code comes by text message to +91 and this number", {0, 170}, 28, {540, 80}, true);
  phone.phoneNumberField = &add_field(number, "Number", "10-digit number", 60);
  // The +91 prefix is named in the hint and is not typed, so ten characters hold the whole number.
  phone.phoneNumberField->set_character_limit(10);
  add_button(number, "SendCode", "Send code", {0, -70}, {420, 90}).on_click.add([&phone] { phone.SendMessageButton(); });

  auto& code = screen.add_child("EnterPassword");
  phone.EnterPasswordScreen = &code;
  add_label(code, "Hint", "Type the code we sent", {0, 170}, 30, {540, 60});
  phone.passwordField = &add_field(code, "Code", "Code", 60, ui::ContentType::DigitsOnly);
  phone.passwordField->set_character_limit(6);
  add_button(code, "SignIn", "Sign in", {0, -70}, {420, 90}).on_click.add([&phone] { phone.EnterPasswordButton(); });
  // The popup goes back to the number step after ResendPasswordButton returns, whatever that call
  // did to the two panels.
  add_button(code, "Resend", "New code", {0, -180}, {320, 80}, ButtonStyle::Secondary).on_click.add([&phone, &code, &number] {
    phone.ResendPasswordButton();
    code.set_active(false);
    number.set_active(true);
  });
  code.set_active(false);

  auto& wait = screen.add_child("Wait");
  wait.set_depth(5);
  auto& dim = wait.add_component<ui::Sprite>("white");
  // Same size as the popup so that the overlay covers either step; change the two together.
  dim.size = {640, 720};
  dim.color = {0, 0, 0, 0.6f};
  add_label(wait, "Label", "Please wait...", {0, 0}, 40, {500, 70});
  wait.set_active(false);
  phone.waitScreen = &wait;
  return screen;
}

engine::Node& build_google_token_form(engine::Node& camera, contest::GoogleLoginPanel& google) {
  auto& form = add_contest_popup(camera, "GoogleTokens", "Google tokens", {640, 640});
  google.idTokenField = &add_field(form, "IdToken", "ID token", 150);
  google.assesTokenField = &add_field(form, "AccessToken", "Access token (optional)", 60);
  google.messageText = &add_label(form, "Message", "", {0, -30}, 30, {540, 60});
  add_button(form, "SignIn", "Sign in", {0, -140}, {420, 90}).on_click.add([&google] { google.LoginButton(); });
  return form;
}

}  // namespace scenes
