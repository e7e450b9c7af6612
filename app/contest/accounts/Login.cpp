/*
 * Runs the login scene: it posts the registration, login, guest, social and restore requests and
 * copies the answers into the shared GameManager session. A new sign-in fills the session, then
 * SignedIn() stores the id and token and calls CloudLogin; User_Data() starts from the stored
 * account and calls CloudLogin itself. LOgin and User_Data read a full user record, whereas guest
 * and social logins take the id and tokens from the top level of the answer. Panels and input
 * fields are optional: a null field reads as empty text and a null panel is skipped.
 */
#include "app/contest/accounts/Login.h"

#include "app/contest/GameManager.h"
#include "app/contest/accounts/AvatarKey.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Input.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "protocol/contest/BackendRoutes.h"

namespace contest {

namespace {

namespace field = protocol::contest::field;
namespace answer = protocol::contest::answer;
namespace route = protocol::contest::route;
namespace user = protocol::contest::user;

constexpr std::size_t kMinPassword = 8;
constexpr std::size_t kMinMobile = 10;
constexpr std::size_t kPhoneDigits = 10;
constexpr double kLoginDelay = 1.0;
constexpr double kFormSwitchDelay = 2.0;
constexpr double kIntroSeconds = 2.7;
constexpr double kLateCallSeconds = 3.0;
constexpr double kDoublePressSeconds = 1.2;
constexpr const char* kGuestBalance = "20000";

std::string typed(const ui::Input* input) { return input != nullptr ? input->text() : std::string(); }

// The user record's keys into the session; `login` also takes the KYC and e-mail states.
void store_user_record(GameManager& session, const boost::json::object& record, bool login) {
  const auto text = [&record](std::string_view key) { return BackendAnswer::text(record, key); };
  session.emaill = text(user::email);
  session.mobile = text(user::mobile_no);
  session.Balance = text(user::balance);
  session.UserID = text(user::user_id);
  // The backend id doubles as facebookIDMy, whichever way the player signed in.
  session.facebookIDMy = session.UserID;
  session.nameMy = text(user::name);
  session.avatarMyUrl = text(user::avatar);
  session.referal = text(user::referal_code);
  session.state = text(user::state);
  session.pin_code = text(user::pin_code);
  session.city = text(user::city);
  session.address = text(user::address);
  // A restore stops here and leaves these three states as the session had them.
  if (!login) return;
  session.verify_mail = text(user::mail_verified);
  session.pan_status = text(user::pan_status);
  session.bank_status = text(user::bank_status);
}

}  // namespace

Login* Login::instance() { return engine::App::current().instances().get<Login>(); }

GameManager& Login::session() { return GameManager::Of(app()); }

// The intro shows until the menu has opened once on this device, which sets the stored flag to 1.
void Login::awake() {
  const int firstLoad = app().prefs().get_int(StoredAccount::kFirstLoad, 0);
  Show(intro, firstLoad == 0);
}

void Login::start() { app().instances().set(this); }

void Login::on_destroy() { app().instances().clear_if(this); }

void Login::update(double) {
  if (Exitpanel != nullptr && app().input().key_down(engine::Key::Escape)) Exitpanel->set_active(true);
}

// Gives the message of the first rule broken, in the order below, or empty text when the form may
// be sent. Lengths count bytes: "abc1234" is 7 and too short, "abc12345" is 8 and passes.
std::string Login::RegistrationProblem(const std::string& userId, const std::string& pass, const std::string& confirm,
                                       const std::string& mobile) {
  if (userId.empty()) return "Please provide UserId";
  if (pass.empty()) return "enter a password";
  if (pass.size() < kMinPassword) return "Password limit min 8 digits";
  if (confirm.empty()) return "enter a confirm password";
  if (pass != confirm) return "your password did not match";
  if (mobile.empty()) return "enter a mobile number";
  if (mobile.size() < kMinMobile) return "enter a valid mobile number";
  return {};
}

void Login::RegisterUser() {
  ShowLoading(true);
  const std::string problem = RegistrationProblem(typed(p_userId), typed(p_pass), typed(pc_pass), typed(mobileNumber));
  if (typed(p_pass) != typed(pc_pass)) passss = typed(p_pass);
  if (!problem.empty()) {
    if (p_err != nullptr) {
      p_err->text = problem;
      p_err->node().set_active(true);
    }
    return ShowLoading(false);
  }
  if (p_err != nullptr) p_err->node().set_active(false);
  BackendClient::Fields form{{std::string(field::email), typed(p_email)},
                             {std::string(field::password), typed(p_pass)},
                             {std::string(field::name), typed(p_userId)},
                             {std::string(field::mobile_no), typed(mobileNumber)},
                             {std::string(field::referal), typed(p_refer)}};
  backend().post(route::registration, std::move(form), liveness(), [this](const BackendReply& reply) {
    ShowLoading(false);
    if (reply.transport_failed) return;
    if (!reply.answer) return app().log("Resgister Failed");
    if (!reply.answer->succeeded()) {
      if (p_err != nullptr) {
        p_err->text = reply.answer->message();
        p_err->node().set_active(true);
      }
      return;
    }
    app().log(reply.answer->message());
    // Leaves the sign-up form up for two seconds after success, then swaps in the login form.
    start_sequence(AfterSeconds(kFormSwitchDelay, [this] {
      Show(signup, false);
      Show(login, true);
    }));
  });
}

// Picks the credentials by type: 1 posts the typed e-mail and password, 2 the stored phone number
// under the e-mail field if it has exactly 10 characters, 3 the stored e-mail. Missing credentials
// or an unknown type end in the log without a request. Types 2 and 3 carry no password, so they
// send the identity token as proof.
void Login::LOgin(int logintype, const std::string& identityToken) {
  ShowLoading(true);
  auto& prefs = app().prefs();
  BackendClient::Fields form;
  if (logintype == 1 && !typed(email).empty() && !typed(password).empty()) {
    form = {{std::string(field::email), typed(email)}, {std::string(field::password), typed(password)}};
  } else if (logintype == 2 && prefs.get_string(StoredAccount::kPhoneNumber).size() == kPhoneDigits) {
    form = {{std::string(field::email), prefs.get_string(StoredAccount::kPhoneNumber)}};
  } else if (logintype == 3 && !prefs.get_string(StoredAccount::kUserEmail).empty()) {
    form = {{std::string(field::email), prefs.get_string(StoredAccount::kUserEmail)}};
  } else {
    app().log("Login Failed ");
    return ShowLoading(false);
  }
  if (logintype != 1) form[std::string(field::identity_token)] = identityToken;
  // The form is built before the one-second wait, so edits made meanwhile do not reach it;
  // `mutable` lets the sequence move it out.
  start_sequence(AfterSeconds(kLoginDelay, [this, form = std::move(form)]() mutable {
    backend().post(route::login, std::move(form), liveness(), [this](const BackendReply& reply) {
      if (reply.transport_failed) return ShowLoading(false);
      if (!reply.answer) {
        app().log("Login Failed");
        return ShowLoading(false);
      }
      const BackendAnswer& answer = *reply.answer;
      if (reply.body.find("login failed") != std::string::npos) {
        ShowLoading(false);
        Show(loginErrMSG, true);
      }
      if (!answer.succeeded()) {
        // When the nested record is absent, record() gives an empty object and the lookup empty
        // text, so no separate check is needed.
        if (BackendAnswer::text(answer.record(answer::login_status), answer::status) == answer::failure) {
          app().log("Login failed");
        }
        return ShowLoading(false);
      }
      // The record goes in first: the avatar lookup and SignedIn() below read the session it
      // fills.
      store_user_record(session(), answer.data(), true);
      Email = session().emaill;
      Mobiles = session().mobile;
      session().key = "login";
      ResolveAvatar(session().avatarMyUrl, false);
      SignedIn(session().UserID, answer);
    });
  }));
}

void Login::GuestLogin() {
  auto& s = session();
  // Six digits, drawn on the device; a successful answer replaces it with the id the backend
  // gives.
  s.UserID = std::to_string(app().random().between(100000, 999998));
  s.avatarMyUrl = "01";
  s.nameMy = "Guest";
  s.Balance = kGuestBalance;
  s.totalBalance = 20000;
  guestLogin();
}

void Login::guestLogin() { PostSocial({}, "Resgister Failed"); }

void Login::SocialLogin(const std::string& identityToken) { PostSocial(identityToken, "Register Failed"); }

// Shared by guest and social logins; an empty token means guest. `emptyText` is kept as a bare
// pointer until the answer arrives, so callers must pass a string that lives that long, such as a
// literal.
void Login::PostSocial(const std::string& identityToken, const char* emptyText) {
  ShowLoading(true);
  auto& s = session();
  BackendClient::Fields form{{std::string(field::user_id), s.UserID},
                             {std::string(field::name), s.nameMy},
                             {std::string(field::total_winning), s.Balance},
                             {std::string(field::avatar_url), s.avatarMyUrl}};
  if (identityToken.empty()) {
    // A guest id with a stored secret sends it along as proof; without one the field is left out.
    if (const auto secret = StoredAccount(app().prefs()).guest_secret(s.UserID); !secret.empty()) {
      form[std::string(field::guest_secret)] = secret;
    }
  } else {
    form[std::string(field::identity_token)] = identityToken;
  }
  const bool guest = identityToken.empty();
  // Copied now because the answer replaces the session's id, and the secret is filed under the id
  // that was posted.
  const std::string claimed = s.UserID;
  backend().post(route::social_login, std::move(form), liveness(), [this, emptyText, guest, claimed](const BackendReply& reply) {
    if (reply.transport_failed) return ShowLoading(false);
    if (!reply.answer) {
      app().log(emptyText);
      return ShowLoading(false);
    }
    if (!reply.answer->succeeded()) {
      app().log("Resgister failed");
      return ShowLoading(false);
    }
    const std::string userId = reply.answer->text(answer::user_id);
    if (const auto secret = reply.answer->text(answer::guest_secret); !secret.empty()) {
      StoredAccount(app().prefs()).RememberGuestSecret(claimed, secret);
    }
    session().UserID = userId;
    session().facebookIDMy = userId;
    // A guest's picture is set here as no user record is read; a social login leaves avatarMy
    // untouched.
    if (guest) session().avatarMy = avatar_picture(1);
    SignedIn(userId, *reply.answer);
  });
}

// Restores the stored player: the form carries just the id, and post() adds the session token that
// proves it. `failed` runs after an unsuccessful reply, once the loading panel is down, unless
// this component is gone by then.
void Login::User_Data(std::function<void()> failed) {
  StoredAccount stored(app().prefs());
  session().UserID = stored.user_id();
  backend().post(route::user_data, {{std::string(field::user_id), stored.user_id()}}, liveness(),
                 [this, failed = std::move(failed)](const BackendReply& reply) {
                   const bool restored = !reply.transport_failed && reply.answer && reply.answer->succeeded();
                   if (!restored) {
                     if (!reply.transport_failed) app().log("ni data");
                     // A refused or expired session proves nobody: the player signs in again.
                     if (reply.http_status == 401 || reply.http_status == 403) {
                       // Other failures, such as status 0 or 500, keep the stored account, so the
                       // next start can try again.
                       StoredAccount(app().prefs()).Forget();
                       session().ForgetPlayer();
                     }
                     ShowLoading(false);
                     if (failed) failed();
                     return;
                   }
                   store_user_record(session(), reply.answer->data(), false);
                   session().avatarIndex = session().avatarMyUrl;
                   ResolveAvatar(session().avatarMyUrl, true);
                   // Read from storage again, since post() may have just stored a renewed token.
                   session().CloudLogin(StoredAccount(app().prefs()).session_token());
                 });
}

void Login::SignedIn(const std::string& userId, const BackendAnswer& answer) {
  // Keeps the id and token together, as User_Data() needs both on a later start.
  StoredAccount(app().prefs()).Remember(userId, answer.text(answer::session_token));
  session().CloudLogin(answer.text(answer::session_token));
}

// A built-in key such as "07" becomes its picture name at once; anything else is taken as an
// address and downloaded, and an empty key leaves the avatar as it is.
void Login::ResolveAvatar(const std::string& key, bool restoring) {
  if (const auto number = built_in_avatar(key, restoring)) {
    session().avatarMy = avatar_picture(*number);
    return;
  }
  loadImageOpponent(session().avatarMyUrl);
}

void Login::loadImageOpponent(const std::string& url) {
  if (url.empty()) return;
  // The picture may come after the menu has opened: the session, kept across scenes, takes it.
  auto& kept = session();
  // The download is tied to the session's liveness, not this component's, so `kept` still exists
  // whenever the callback runs.
  backend().download_picture(url, kept.liveness(), [&kept, url](bool came) {
    if (came) kept.avatarMy = url;
  });
}

// A visible intro gets 2.7 seconds before login2 replaces it; otherwise the switch is immediate.
void Login::Login1() {
  if (intro != nullptr && intro->active_self()) {
    start_sequence(AfterSeconds(kIntroSeconds, [this] {
      Show(login2, true);
      Show(intro, false);
    }));
    return;
  }
  session().eventCounter.LogOut = false;
  Show(login2, true);
  Show(intro, false);
}

void Login::TogglePassView() {
  for (ui::Input* input : {password, p_pass, pc_pass}) {
    if (input == nullptr) continue;
    const bool masked = input->content_type() == ui::ContentType::Password;
    input->set_content_type(masked ? ui::ContentType::Standard : ui::ContentType::Password);
    // Hidden and shown again, so that the new kind shows at once.
    input->node().set_active(false);
    input->node().set_active(true);
  }
}

void Login::YesExit() { app().quit(); }

void Login::LateCall() {
  start_sequence(AfterSeconds(kLateCallSeconds, [this] {
    // Showing the intro first sends Login1() down its waiting branch, so on a first run login2
    // opens about 5.7 seconds after the call.
    if (app().prefs().get_int(StoredAccount::kFirstLoad, 0) == 0) Show(intro, true);
    Login1();
  }));
}

void Login::ExitApp() {
  exit = !exit;
  start_sequence(AfterSeconds(kDoublePressSeconds, [this] {
    if (exit) return app().quit();
    exit = true;
  }));
}

// Both parameters are taken by value: the sequence is suspended past the caller's return, when a
// reference to a temporary lambda would dangle.
engine::Sequence Login::AfterSeconds(double seconds, std::function<void()> action) {
  co_await engine::wait(seconds);
  action();
}

void Login::ShowLoading(bool shown) { Show(loadingPanel, shown); }

void Login::Show(engine::Node* panel, bool shown) {
  if (panel != nullptr) panel->set_active(shown);
}

}  // namespace contest
