/*
 * Builds the sign-in screen with its two controllers on the same panel node. Guest and Google
 * sign-in go to the login controller, Facebook and phone to the social one, which also holds a
 * pointer to the first. The phone steps and the busy cover are built hidden, and the controllers
 * get pointers to them.
 */
#include "app/scenes/socket/menu/LoginPanels.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/LoginManager.h"
#include "app/socket/lobby/SocialLoginManager.h"

namespace scenes {

namespace {

// Switching the node off here also hides whatever is added under it later, until it is activated.
engine::Node& add_hidden(engine::Node& parent, const char* name, engine::Vec2 size) {
  auto& node = parent.add_child(name);
  node.add_component<ui::Sprite>("panel").size = size;
  node.set_active(false);
  return node;
}

void build_phone_steps(engine::Node& panel, offlineplay::SocialLoginManager& social) {
  auto& phone = add_hidden(panel, "PhoneLoginPanel", {640, 720});
  social.phoneloginPanel = &phone;
  social.MyText = &add_label(phone, "Status", "", {0, -300}, 28);

  // This step stays active inside the hidden phone panel, so activating that panel shows the
  // number entry first.
  auto& number = phone.add_child("PhoneNumberPanel");
  social.phonenumberPanel = &number;
  add_label(number, "Title", "Your phone number", {0, 200}, 40);
  auto& typed_number = add_input(number, "Input_phone", "", {0, 80});
  typed_number.placeholder = "+4915112345678";
  social.Input_phone = &typed_number;
  // The text is read when the button is pressed, so the handler passes on what has been typed by
  // then.
  add_action(number, "SendCode", "Send code", {0, -40}, [&social, &typed_number] { social.LoginPhone(typed_number.text()); });
  add_action(number, "Close", "Close", {0, -160}, [&social] { social.ClosePhonenumberWindow(); });

  auto& code = phone.add_child("VerifyCodePanel");
  // The code step starts hidden because it occupies the same place as the number step.
  code.set_active(false);
  social.verificodePanel = &code;
  add_label(code, "Title", "The code we sent", {0, 200}, 40);
  auto& typed_code = add_input(code, "Input_Code", "", {0, 80});
  typed_code.set_content_type(ui::ContentType::DigitsOnly);
  // At most six digits fit, and nothing here checks for fewer: the handler passes on whatever was
  // typed.
  typed_code.set_character_limit(6);
  social.Input_Code = &typed_code;
  social.Seconds = &add_label(code, "Seconds", "", {240, 80}, 28);
  add_action(code, "Verify", "Sign in", {0, -40}, [&social, &typed_code] { social.VerficationEnter(typed_code.text()); });
  add_action(code, "Back", "Back", {0, -160}, [&social] { social.CloseVerifyWindow(); });
}

}  // namespace

LoginPanels build_login_panels(engine::Node& camera, offlineplay::PlayerAccount& account, const std::string& gameVersion) {
  auto& panel = camera.add_child("LoginPanel");
  panel.add_component<ui::Sprite>("panel").size = {720, 1280};
  auto& login = panel.add_component<offlineplay::LoginManager>(account, gameVersion);
  auto& social = panel.add_component<offlineplay::SocialLoginManager>(account);
  // Linked before any button is bound, so the social controller already has its partner when a
  // handler first runs.
  social.loginmanager = &login;
  add_label(panel, "Title", "LUDO", {0, 420}, 96);
  add_action(panel, "GuestButton", "Play as guest", {0, 160}, [&login] { login.Login_Guest(); }, {420, 100});
  add_action(panel, "FacebookButton", "Facebook", {0, 40}, [&social] { social.FacebooklogIn(); }, {420, 100});
  add_action(panel, "GoogleButton", "Google", {0, -80}, [&login] { login.OnGoogleLogin(); }, {420, 100});
  add_action(panel, "PhoneButton", "Phone number", {0, -200}, [&social] { social.OpenPhoneLogin(); }, {420, 100});
  build_phone_steps(panel, social);
  // As large as the sign-in panel, so that it covers all the buttons while it is shown.
  auto& loading = add_hidden(panel, "Loading", {720, 1280});
  add_label(loading, "Label", "Signing in...", {0, 0}, 44);
  login.loading = &loading;
  // The result holds references only; the panel belongs to the camera's tree and must outlive
  // them.
  return {panel, login, social};
}

}  // namespace scenes
