/*
 * Signs the player in and moves the menu on. A guest or restored account has its name checked
 * first; the answer decides between sign-up and login, and the replies arrive as socket events
 * that fill the account. Both paths end in SignedIn, which marks the account and opens home after
 * a login or the referral code screen after a sign-up. start() fetches the socket and registers
 * the handlers, so nothing can be sent or answered before it has run.
 */
#include "app/socket/lobby/LoginManager.h"

#include <boost/json/serialize.hpp>
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/socket/lobby/AccountProofs.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/SocialLoginManager.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/session/ProfileDetails.h"
#include "app/socket/session/StoredSignIn.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/LobbyRequests.h"
#include "protocol/socket/LobbyResults.h"

namespace offlineplay {

namespace ev = protocol::socket::event;
using boost::json::object;

namespace {

// The account's secret, handed out once with a sign-up.
struct SignUpSecret {
  // Read from the sign-up reply in a pass of its own, beside RegisterResult.
  std::string secret;
  static void fields(auto& m, auto& io) { io.text("secret", m.secret); }
};

// A guest has no sign-in service and yields an empty string. Naming each mode instead of using a
// default lets the compiler point out one that is added later.
const char* signtype_of(LOGIN_MODE mode) {
  switch (mode) {
    case LOGIN_MODE::google: return "google";
    case LOGIN_MODE::facebook: return "facebook";
    case LOGIN_MODE::phone: return "phone";
    case LOGIN_MODE::guest: break;
  }
  return "";
}

// Returns the first menu in the order of the scene roots, or null when there is none, which
// SignedIn allows for.
MenuManager* find_menu(engine::App& app) {
  for (const auto& root : app.roots()) {
    if (auto* menu = root->get_component_in_children<MenuManager>()) return menu;
  }
  return nullptr;
}

}  // namespace

void LoginManager::awake() {
  if (gameVersion_ != kRequiredVersion) {
    app().log(fmt::format("LoginManager: version {} is not {}: quitting", gameVersion_, kRequiredVersion));
    app().quit();
    return;
  }
  // Pointers that were set from outside win; the searches only fill the gaps.
  if (menuManager == nullptr) menuManager = find_menu(app());
  if (loading == nullptr) loading = node().find("Loading");
}

void LoginManager::start() {
  auto& prefs = app().prefs();
  // Has to come before the restore below, or the old sign-in would be read back first.
  if (delete_PlayerPrefs) prefs.remove_all();
  if (auto* holder = app().instances().get<SocketManager>()) socket = holder->GetSocketClient();
  if (socket != nullptr) {
    const std::pair<const char*, void (LoginManager::*)(const std::string&, const object&)> handlers[] = {
        {ev::GET_LOGIN_RESULT, &LoginManager::OnLoginResult},
        {ev::GET_REGISTER_RESULT, &LoginManager::OnRegisterResult},
        {ev::REQ_VALID_NAME_RESULT, &LoginManager::OnValidNameResult}};
    for (const auto& [event, handling] : handlers) {
      // Captures the member pointer by value, because the handler table is a local that ends with
      // this block. The returned id is kept so that on_destroy can unregister exactly this
      // handler.
      const auto id = socket->on(event, [this, handling](const std::string& name, const object& data) {
        (this->*handling)(name, data);
      });
      registered_.emplace_back(event, id);
    }
  }
  StoredSignIn(prefs).RestoreInto(account_);
  // An account already signed in skips the restore and does something here only when a switch to
  // another service was asked for.
  if (account_.signed_in) {
    if (account_.switch_to_google) {
      OnGoogleLogin();
    } else if (account_.switch_to_facebook) {
      app().log("facebook login");
      ShowLoading(true);
      if (auto* social = node().get_component_in_children<SocialLoginManager>()) social->FacebooklogIn();
    }
    return;
  }
  RestoreSignIn();
}

void LoginManager::RestoreSignIn() {
  auto& prefs = app().prefs();
  // "SnsLogin" hands back a finished Google sign-in: the account check follows, not another one.
  const bool google_done = AccountProofs(prefs).take_google_signed_in();
  // The mark was taken above even if this returns, so it cannot linger and affect a later start.
  if (!StoredSignIn(prefs).complete()) return;
  // A stored Google route first goes to the sign-in scene. When that scene has left its mark, this
  // test fails and the name check below follows, which keeps the two scenes from sending the
  // player back and forth.
  if (account_.route == LOGIN_MODE::google && !account_.switch_to_google && !google_done) return OnGoogleLogin();
  // A guest is not restored automatically; Login_Guest picks up the stored name when it is called.
  if (account_.route == LOGIN_MODE::guest) {
    app().log("nothing");
    return;
  }
  ShowLoading(true);
  start_sequence(ValidAccountLater());
}

engine::Sequence LoginManager::ValidAccountLater() {
  co_await engine::wait(kRestoreDelay);
  Valid_Account();
}

void LoginManager::on_destroy() {
  auto* holder = app().instances().get<SocketManager>();
  // The handlers point at this object, so they are removed, but only from the client they were
  // registered on and only while the holder still has it.
  if (socket != nullptr && holder != nullptr && holder->GetSocketClient() == socket) {
    for (const auto& [event, id] : registered_) socket->off(event, id);
  }
  registered_.clear();
  socket = nullptr;
}

void LoginManager::ShowLoading(bool shown) {
  if (loading != nullptr) loading->set_active(shown);
}

void LoginManager::Send(const char* event, const object& data, Proof proof) {
  // Logged before the proof goes in: secrets and tokens never reach the log.
  app().log(fmt::format("{} <== Event Called {}", event, boost::json::serialize(data)));
  if (socket == nullptr) {
    app().log(fmt::format("{} not sent: no socket client", event));
    return;
  }
  // The proof goes into a copy, so the caller's object and the text logged above stay without it.
  object request = data;
  const AccountProofs proofs(app().prefs());
  // Sign-up can send only the token, while a login prefers the secret kept for the account's name
  // and falls back to the token.
  if (proof == Proof::sign_in_token && !proofs.token().empty()) request["token"] = proofs.token();
  if (proof == Proof::account) proofs.add_to(request, account_.name);
  socket->emit(event, request);
}

void LoginManager::Login_Guest() {
  StoredSignIn stored(app().prefs());
  account_.route = LOGIN_MODE::guest;
  stored.RememberRoute(LOGIN_MODE::guest);
  ShowLoading(true);
  // A guest who has played before goes through the name check under the stored name; a new one
  // signs up and takes the name in the server's reply.
  if (auto guest = stored.guest_name()) {
    account_.name = std::move(*guest);
    Valid_Account();
  } else {
    Register();
  }
  start_sequence(GuestFallback());
}

// Hiding the login screen (a login or sign-up) stops this wait with it.
engine::Sequence LoginManager::GuestFallback() {
  // If the login screen is still showing after this wait, the player goes on as "Player1" without
  // an answer from the server.
  co_await engine::wait(kGuestWait);
  ShowLoading(false);
  account_.name = "Player1";
  LoginSuccess();
}

void LoginManager::Valid_Account() {
  Send(ev::REQ_VALID_NAME, protocol::socket::to_payload(protocol::socket::ValidNameRequest{account_.name}), Proof::none);
}

void LoginManager::Register() {
  // A guest is named by the server; every other route shows what the sign-in service vouched for.
  const Proof proof = account_.route == LOGIN_MODE::guest ? Proof::none : Proof::sign_in_token;
  Send(ev::REQ_REGISTER, protocol::socket::to_payload(protocol::socket::RegisterRequest{signtype_of(account_.route), account_.name}),
       proof);
}

// The proof is looked up by account_.name, so the name has to be set before this call.
void LoginManager::Login() {
  Send(ev::REQ_LOGIN, protocol::socket::to_payload(protocol::socket::UserRequest{account_.name}), Proof::account);
}

void LoginManager::OnGoogleLogin() { app().scenes().load("SnsLogin"); }

void LoginManager::OnValidNameResult(const std::string&, const object& data) {
  const auto answer = protocol::socket::read_prefix<protocol::socket::OutcomeResult>(data);
  // Success means the name can be signed up; any other result is taken as an existing account and
  // leads to a login.
  if (answer.value.result == protocol::socket::kSuccess) {
    Register();
  } else {
    Login();
  }
}

void LoginManager::OnLoginResult(const std::string&, const object& data) {
  const auto answer = protocol::socket::read_prefix<protocol::socket::LoginResult>(data);
  // Both tests must pass before the account is touched, so an incomplete reply cannot overwrite
  // part of the profile.
  if (answer.value.result != protocol::socket::kSuccess || !answer.whole()) {
    app().log("login error");
    return;
  }
  take_profile(account_, detail_of(answer.value.profile));
  account_.referral_code = answer.value.referral_code;
  ShowLoading(false);
  LoginSuccess();
}

void LoginManager::OnRegisterResult(const std::string&, const object& data) {
  const auto answer = protocol::socket::read_prefix<protocol::socket::RegisterResult>(data);
  const auto& r = answer.value;
  // Fields that the reply leaves out keep the value the account already has.
  if (answer.filled(r.username)) account_.name = r.username;
  if (answer.filled(r.userid)) account_.id = r.userid;
  if (answer.filled(r.points)) account_.points = r.points;
  if (answer.filled(r.referral_code)) account_.referral_code = r.referral_code;
  ShowLoading(false);
  if (r.result != protocol::socket::kSuccess) {
    app().log("register error");
    return;
  }
  auto& prefs = app().prefs();
  // The name from the reply is already in the account here, which matters because the secret is
  // stored under it and later looked up by it.
  StoredSignIn(prefs).RememberSignedUp(account_.name);
  const auto secret = protocol::socket::read_prefix<SignUpSecret>(data);
  AccountProofs(prefs).remember_secret(account_.name, secret.value.secret);
  SignupSuccess();
}

void LoginManager::LoginSuccess() { SignedIn(&MenuManager::On_Home); }

void LoginManager::SignupSuccess() { SignedIn(&MenuManager::On_ReferralCode); }

// `next` is the menu screen to open. Without a menu the login screen just hides itself.
void LoginManager::SignedIn(void (MenuManager::*next)()) {
  account_.signed_in = true;
  if (menuManager != nullptr) {
    (menuManager->*next)();
  } else {
    node().set_active(false);
  }
  // Cleared once the switch is done, so the next start() does not begin it again.
  account_.switch_to_google = false;
  account_.switch_to_facebook = false;
}

}  // namespace offlineplay
