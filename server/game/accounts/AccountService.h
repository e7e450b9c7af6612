#pragma once
// Sign-up, login and profile look-ups. Registration hands out the account's secret once, in
// "secret" of the answer; a login presents it in "secret", or the connection presented it at
// connect in its auth payload {"username", "secret"}. A successful sign-up or login binds the
// connection to the account.

#include <functional>

#include "server/game/EventRouter.h"
#include "server/game/Sessions.h"
#include "server/game/accounts/AccountStore.h"

namespace game_server {

class AccountService {
 public:
  using SignedIn = std::function<void(const sio_server::ConnectionPtr&, const Profile&)>;

  // `signed_in` runs after every successful sign-up or login, once the answer is sent.
  AccountService(AccountStore& store, Sessions& sessions, SignedIn signed_in);

  // "REQ_VALID_NAME", "REQ_REGISTER", "REQ_LOGIN", "REQ_USER_INFO".
  void register_events(EventRouter& router);

  // Binds the connection when its auth payload names an account with its secret; otherwise
  // leaves it unbound (a wrong secret is logged, without the secret).
  void connected(const sio_server::ConnectionPtr& conn);

 private:
  void valid_name(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void register_account(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void login(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void user_info(const sio_server::ConnectionPtr& conn, const boost::json::object& data);

  // The account `name` when `secret` is its secret; the refusal otherwise.
  ludo::Result<Credential> check_secret(const std::string& name, const std::string& secret) const;
  struct Registered {
    Profile profile;
    std::string secret;  // given to the client once, never stored or logged
  };
  ludo::Result<Registered> create_account(const std::string& route, const std::string& requested);
  void bind(const sio_server::ConnectionPtr& conn, const Profile& profile);

  AccountStore& store_;
  Sessions& sessions_;
  SignedIn signed_in_;
};

}  // namespace game_server
