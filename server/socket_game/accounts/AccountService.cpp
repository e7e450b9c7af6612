/*
 * Answers the name check, sign-up, login and profile requests, and binds connections to accounts
 * in the shared session table. Each handler reads its fields from JSON, refuses at the first
 * failed check and otherwise emits one result event. Sign-up and login end alike: bind the
 * connection, send the answer, then run the signed-in callback. Account rows come from the store,
 * while the link from a token's subject to an account is kept separately but in the same database,
 * so that both can be written in one transaction.
 */
#include "server/socket_game/accounts/AccountService.h"

#include <utility>

#include "common/JsonRules.h"
#include "common/Log.h"
#include "protocol/socket/Events.h"
#include "server/socket_game/Replies.h"
#include "server/socket_game/RequestGuard.h"
#include "server/socket_game/accounts/AccountNames.h"
#include "server/socket_game/accounts/ProfileJson.h"
#include "server/socket_game/accounts/Secrets.h"

namespace socket_game {

namespace event = protocol::socket::event;

namespace json_rules = ludo::json_rules;
using transport::socketio::ConnectionPtr;

namespace {

// Bounds the redraws for a guest: when the tenth drawn name is also taken, the conflict goes back
// to the client.
constexpr int kGuestNameAttempts = 10;

// The keys the client reads from a sign-up answer even when it failed.
boost::json::object register_failure(const std::string& why, const std::string& name) {
  return failure(why, {{"username", name}, {"userid", ""}, {"points", 0}, {"referral_code", ""}});
}

}  // namespace

// The identity links are built on the store's own database, which lets create_account write the
// account and its link in a single transaction.
AccountService::AccountService(AccountStore& store, Sessions& sessions, auth::SignInProof proof, SignedIn signed_in)
    : store_(store),
      sessions_(sessions),
      proof_(proof),
      links_(store.database()),
      signed_in_(std::move(signed_in)) {}

void AccountService::register_events(EventRouter& router) {
  router.on(event::REQ_VALID_NAME, [this](const ConnectionPtr& c, const boost::json::object& d) { valid_name(c, d); });
  router.on(event::REQ_REGISTER, [this](const ConnectionPtr& c, const boost::json::object& d) { register_account(c, d); });
  router.on(event::REQ_LOGIN, [this](const ConnectionPtr& c, const boost::json::object& d) { login(c, d); });
  router.on(event::REQ_USER_INFO, [this](const ConnectionPtr& c, const boost::json::object& d) { user_info(c, d); });
}

// Nothing is emitted here and the signed-in callback does not run, whatever the outcome. A client
// that sends no credentials, or wrong ones, stays connected and can still register or log in.
void AccountService::connected(const ConnectionPtr& conn) {
  const auto name = json_rules::text(conn->auth(), "username");
  const auto secret = json_rules::text(conn->auth(), "secret");
  if (!name || !secret) return;
  const auto account = check_secret(*name, *secret);
  if (!account) {
    ludo::logf("game: connection {} not bound at connect: {}", conn->id(), account.error());
    return;
  }
  // An account has one live connection, so the one that held it before is closed once the new
  // binding is in place.
  const auto previous = sessions_.bind(conn, {account->user_id, account->user_name});
  if (previous) previous->disconnect("signed in on another connection");
}

void AccountService::valid_name(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kAnswer = event::REQ_VALID_NAME_RESULT;
  const auto name = json_rules::text(data, "name");
  if (!name) return refuse(conn, event::REQ_VALID_NAME, kAnswer, failure(name.error()));
  // "success" is an invitation to register the name, so it takes what registration takes.
  if (const auto why = AccountNames::refusal(*name)) return refuse(conn, event::REQ_VALID_NAME, kAnswer, failure(*why));
  // The result has two layers: a failed read is an error, while a successful read with no value
  // means that nobody has the name. Success reserves nothing, so another sign-up can still take
  // the name before this client registers.
  const auto found = store_.credential_of(*name);
  if (!found) return refuse(conn, event::REQ_VALID_NAME, kAnswer, failure("the accounts cannot be read"));
  if (found->has_value()) return refuse(conn, event::REQ_VALID_NAME, kAnswer, failure("the name is taken"));
  conn->emit(kAnswer, boost::json::object{{"result", kSuccess}});
}

ludo::Result<AccountService::Registered> AccountService::create_account(const std::string& route,
                                                                        const std::string& requested,
                                                                        const std::string& identity) {
  // A guest's requested name must pass this check too, although the account then gets a generated
  // name instead.
  if (const auto why = AccountNames::refusal(requested, route)) return ludo::error(ludo::ErrorKind::bad_input, *why);
  const bool guest = route.empty();
  for (int attempt = 1;; ++attempt) {
    NewAccount account{guest ? AccountNames::guest_name() : requested, route, ""};
    // Each attempt draws a new secret. Only its hash goes to the store, and the plain secret
    // leaves through the returned value, so it cannot be read back later.
    const auto secret = Secrets::generate();
    account.secret_hash = Secrets::hash(secret);
    auto created = store_.database().transaction([&]() -> ludo::Result<Profile> {
      auto profile = store_.create(account);
      if (!profile || identity.empty()) return profile;
      // Returning the failure from inside the transaction undoes the account as well, so no
      // account is left without the identity it was signed up with.
      if (const auto linked = links_.link(identity, profile->id); !linked) return linked.failure();
      return profile;
    });
    // A generated guest name that is taken is drawn again.
    if (!created && created.error_kind() == ludo::ErrorKind::conflict && guest && attempt < kGuestNameAttempts) continue;
    // For a named sign-up a conflict ends here on the first attempt, since drawing again would
    // only repeat the same name.
    if (!created) return created.failure();
    return Registered{std::move(created).value(), secret};
  }
}

void AccountService::register_account(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kAnswer = event::GET_REGISTER_RESULT;
  const auto route = json_rules::text(data, "signtype");
  const auto requested = json_rules::text(data, "username");
  // The route's error is reported first when both fields are unusable.
  if (!route || !requested) {
    return refuse(conn, event::REQ_REGISTER, kAnswer, register_failure(route ? requested.error() : route.error(), ""));
  }
  // The route decides whether proof is demanded, so an unknown one is turned away before anything
  // depends on it.
  if (!AccountNames::known_route(*route)) {
    return refuse(conn, event::REQ_REGISTER, kAnswer, register_failure("unknown sign-in route", *requested));
  }
  // Only a guest is named without proof; every other route shows the sign-in service's token.
  std::string identity;
  if (!route->empty()) {
    const auto token = json_rules::text(data, "token");
    // A missing token is passed on as an empty string, which leaves the refusal and its wording to
    // the proof check. The route and name go along because the token has to vouch for this very
    // name.
    const auto claims = proof_.check(token ? *token : std::string(), *route, *requested, store_.now());
    if (!claims) return refuse(conn, event::REQ_REGISTER, kAnswer, register_failure(claims.error(), *requested));
    // Looked up before creation so that the client gets a clear reason when the identity already
    // has an account.
    const auto owner = links_.account_of(claims->subject);
    if (!owner) return refuse(conn, event::REQ_REGISTER, kAnswer, register_failure("the accounts cannot be read", *requested));
    if (owner->has_value()) {
      return refuse(conn, event::REQ_REGISTER, kAnswer, register_failure("this sign-in has an account already", *requested));
    }
    identity = claims->subject;
  }
  const auto created = create_account(*route, *requested, identity);
  if (!created) return refuse(conn, event::REQ_REGISTER, kAnswer, register_failure(created.error(), *requested));
  const Profile& profile = created->profile;
  // Binding comes before the answer, so a client that reacts to the answer at once is already
  // recognised as the account's holder.
  bind(conn, profile);
  ludo::logf("game: connection {} registered {} (id {}, route \"{}\")", conn->id(), profile.name, profile.id,
             profile.sign_route);
  // The one moment at which the client receives the secret; later logins must present it or a
  // sign-in token.
  conn->emit(kAnswer, register_payload(profile, created->secret));
  if (signed_in_) signed_in_(conn, profile);
}

// Keeps three failures apart: the accounts could not be read, no such account, and a secret that
// does not match the stored hash. On success the caller gets the account's id and stored name,
// ready for binding.
ludo::Result<Credential> AccountService::check_secret(const std::string& name, const std::string& secret) const {
  const auto found = store_.credential_of(name);
  if (!found) return ludo::error(found.error_kind(), "the accounts cannot be read");
  if (!found->has_value()) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
  if (!Secrets::matches(secret, (*found)->secret_hash)) return ludo::error("wrong secret");
  return **found;
}

void AccountService::login(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kAnswer = event::GET_LOGIN_RESULT;
  const auto name = json_rules::text(data, "username");
  if (!name) return refuse(conn, event::REQ_LOGIN, kAnswer, failure(name.error()));
  // A connection that proved the account at connect needs no proof again.
  if (!sessions_.holds_name(conn, *name)) {
    if (const auto why = login_refusal(*name, data)) return refuse(conn, event::REQ_LOGIN, kAnswer, failure(*why));
  }
  // Reads the full profile even for a connection that is already bound, because the answer carries
  // current points and counters.
  const auto profile = store_.find_by_name(*name);
  if (!profile || !profile->has_value()) return refuse(conn, event::REQ_LOGIN, kAnswer, failure("unknown account"));
  // Binding again on the same connection returns no previous one, so a repeated login does not
  // disconnect itself.
  bind(conn, **profile);
  ludo::logf("game: connection {} logged in as {}", conn->id(), *name);
  conn->emit(kAnswer, login_payload(**profile));
  if (signed_in_) signed_in_(conn, **profile);
}

std::optional<std::string> AccountService::login_refusal(const std::string& name,
                                                         const boost::json::object& data) const {
  // A secret takes precedence: if one is given and wrong, the login is refused even when a token
  // is present too.
  if (const auto secret = json_rules::text(data, "secret")) {
    const auto account = check_secret(name, *secret);
    if (!account) return account.error();
    return std::nullopt;
  }
  const auto token = json_rules::text(data, "token");
  if (!token) return "the account's secret or a sign-in token is missing";
  // This check gets neither route nor name, so a valid token alone does not prove the requested
  // account; the comparison of owners below does.
  const auto claims = proof_.check(*token, store_.now());
  if (!claims) return claims.error();
  const auto owner = links_.account_of(claims->subject);
  if (!owner) return "the accounts cannot be read";
  const auto account = store_.credential_of(name);
  if (!account) return "the accounts cannot be read";
  // Both look-ups must find an account and the ids must agree. A token linked to 100005 cannot log
  // in as the name that belongs to 100009, and a guest account without a link is refused here.
  if (!account->has_value() || !owner->has_value() || **owner != (*account)->user_id) {
    return "the sign-in token is not this account's";
  }
  return std::nullopt;
}

void AccountService::user_info(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kAnswer = event::GET_USERINFO_RESULT;
  const auto name = json_rules::text(data, "username");
  if (!name) return refuse(conn, event::REQ_USER_INFO, kAnswer, failure(name.error()));
  // Cards of the other players at a table are public; reading them still takes a signed-in player.
  if (!signed_in_account(sessions_, conn, event::REQ_USER_INFO, kAnswer, {{"username", *name}})) return;
  // Looks up the requested name, which need not be the account the connection is bound to.
  const auto profile = store_.find_by_name(*name);
  if (!profile || !profile->has_value()) {
    return refuse(conn, event::REQ_USER_INFO, kAnswer, failure("unknown account", {{"username", *name}}));
  }
  conn->emit(kAnswer, user_info_payload(**profile));
}

// Shared by sign-up and login: the store's profile supplies the id and name, and a different
// connection that held the account is disconnected.
void AccountService::bind(const ConnectionPtr& conn, const Profile& profile) {
  const auto previous = sessions_.bind(conn, {profile.id, profile.name});
  if (previous) previous->disconnect("signed in on another connection");
}

}  // namespace socket_game
