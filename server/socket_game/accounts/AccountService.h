#pragma once
// Sign-up, login and profile look-ups. Registration hands out the account's secret once, in
// "secret" of the answer; a login presents it in "secret", or the connection presented it at
// connect in its auth payload {"username", "secret"}. A Google, Facebook or phone sign-up must
// carry the sign-in service's token for that name in "token", and ties the account to the token's
// identity; a login may then present such a token instead of the secret. A successful sign-up or
// login binds the connection to the account.

#include <functional>

#include "server/socket_game/EventRouter.h"
#include "server/socket_game/Sessions.h"
#include "server/socket_game/accounts/AccountStore.h"
#include "server/socket_game/accounts/IdentityLinks.h"
#include "server/auth/SignInProof.h"

namespace socket_game {

class AccountService {
 public:
  using SignedIn = std::function<void(const transport::socketio::ConnectionPtr&, const Profile&)>;

  // `signed_in` runs after every successful sign-up or login, once the answer is sent.
  AccountService(AccountStore& store, Sessions& sessions, auth::SignInProof proof, SignedIn signed_in);

  // "REQ_VALID_NAME", "REQ_REGISTER", "REQ_LOGIN", "REQ_USER_INFO".
  void register_events(EventRouter& router);

  // Binds the connection when its auth payload names an account with its secret; otherwise
  // leaves it unbound (a wrong secret is logged, without the secret).
  void connected(const transport::socketio::ConnectionPtr& conn);

 private:
  void valid_name(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void register_account(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void login(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void user_info(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);

  // The account `name` when `secret` is its secret; the refusal otherwise.
  ludo::Result<Credential> check_secret(const std::string& name, const std::string& secret) const;
  // Why the login of `name` is not proven by the request's secret or token, or nothing.
  std::optional<std::string> login_refusal(const std::string& name, const boost::json::object& data) const;
  struct Registered {
    Profile profile;
    std::string secret;  // given to the client once, never stored or logged
  };
  // `identity` (empty for a guest) is tied to the new account in the same transaction.
  ludo::Result<Registered> create_account(const std::string& route, const std::string& requested,
                                          const std::string& identity);
  void bind(const transport::socketio::ConnectionPtr& conn, const Profile& profile);

  AccountStore& store_;
  Sessions& sessions_;
  auth::SignInProof proof_;
  IdentityLinks links_;
  SignedIn signed_in_;
};

}  // namespace socket_game
