#pragma once
// The lobby's requests around the games: the player's record, game history, rank lists, the spin
// wheel, referral codes and the profile picture. Each names the connection's own account; the
// server's records decide, a figure the client sends is only checked against them.

#include <functional>
#include <string>

#include "server/game/EventRouter.h"
#include "server/game/Sessions.h"
#include "server/game/accounts/AccountStore.h"
#include "server/game/accounts/LobbyRules.h"
#include "server/game/accounts/PhotoStore.h"
#include "server/game/accounts/RewardBook.h"

namespace game_server {

class LobbyService {
 public:
  // `photo_base_url` gives the URL the stored pictures are served under ("http://host:port").
  LobbyService(AccountStore& accounts, Sessions& sessions, const LobbyRules& rules, const PhotoStore& photos,
               std::function<std::string()> photo_base_url);

  // "REQ_UPDATE_USERINFO", "REQ_GAME_HIST", "REQ_RANK_LIST", "REQ_SPIN", "REQ_CHECK_REFFERAL",
  // "REQ_CHECK_REFFERAL_BOUNCE", "UPLOAD_USER_PHOTO".
  void register_events(EventRouter& router);

 private:
  void update_user_info(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void game_history(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void rank_list_of(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void spin(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void referral(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void referral_bounce(const sio_server::ConnectionPtr& conn, const boost::json::object& data);
  void upload_photo(const sio_server::ConnectionPtr& conn, const boost::json::object& data);

  AccountStore& accounts_;
  Sessions& sessions_;
  const LobbyRules& rules_;
  const PhotoStore& photos_;
  RewardBook rewards_;
  std::function<std::string()> photo_base_url_;
};

}  // namespace game_server
