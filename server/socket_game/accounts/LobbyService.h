#pragma once
// The lobby's requests around the games: the player's record, game history, rank lists, the spin
// wheel, referral codes and the profile picture. Each names the connection's own account; the
// server's records decide, a figure the client sends is only checked against them.

#include <functional>
#include <string>

#include "server/socket_game/EventRouter.h"
#include "server/socket_game/Sessions.h"
#include "server/socket_game/accounts/AccountStore.h"
#include "server/socket_game/accounts/LobbyRules.h"
#include "server/socket_game/accounts/PhotoStore.h"
#include "server/socket_game/accounts/RewardBook.h"

namespace socket_game {

class LobbyService {
 public:
  // `photo_base_url` gives the URL the stored pictures are served under ("http://host:port").
  LobbyService(AccountStore& accounts, Sessions& sessions, const LobbyRules& rules, const PhotoStore& photos,
               std::function<std::string()> photo_base_url);

  // "REQ_UPDATE_USERINFO", "REQ_GAME_HIST", "REQ_RANK_LIST", "REQ_SPIN", "REQ_CHECK_REFFERAL",
  // "REQ_CHECK_REFFERAL_BOUNCE", "UPLOAD_USER_PHOTO".
  void register_events(EventRouter& router);

 private:
  void update_user_info(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void game_history(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void rank_list_of(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void spin(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void referral(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void referral_bounce(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void upload_photo(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);

  AccountStore& accounts_;
  Sessions& sessions_;
  const LobbyRules& rules_;
  const PhotoStore& photos_;
  RewardBook rewards_;
  std::function<std::string()> photo_base_url_;
};

}  // namespace socket_game
