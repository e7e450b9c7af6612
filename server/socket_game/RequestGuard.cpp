/*
 * Decides whether a request may act for an account, and answers it when it may not. One check
 * compares the account named in the data with the connection's binding in the sessions; the other
 * asks just for a binding. A refusal is logged and sent before the empty result returns, so the
 * caller should not answer it a second time.
 */
#include "server/socket_game/RequestGuard.h"

#include <utility>

#include "common/JsonRules.h"
#include "server/socket_game/Replies.h"

namespace socket_game {

std::optional<BoundAccount> account_named_by(const Sessions& sessions, const transport::socketio::ConnectionPtr& conn,
                                             const boost::json::object& data, std::string_view key,
                                             AccountKey kind, std::string_view event,
                                             const std::string& answer_event, boost::json::object extra) {
  const auto named = ludo::json_rules::text(data, key);
  if (!named) {
    // `extra` is moved here and again below, but this branch returns, so it is moved at most once.
    refuse(conn, event, answer_event, failure(named.error(), std::move(extra)));
    return std::nullopt;
  }
  // An id is handed over as the text it arrived in, not parsed to a number here.
  const bool holds = kind == AccountKey::name ? sessions.holds_name(conn, *named) : sessions.holds_id(conn, *named);
  if (!holds) {
    refuse(conn, event, answer_event, failure("the request names another account than this connection's", std::move(extra)));
    return std::nullopt;
  }
  return sessions.account_of(conn);
}

std::optional<BoundAccount> signed_in_account(const Sessions& sessions, const transport::socketio::ConnectionPtr& conn,
                                              std::string_view event, const std::string& answer_event,
                                              boost::json::object extra) {
  auto account = sessions.account_of(conn);
  if (!account) refuse(conn, event, answer_event, failure("sign in first", std::move(extra)));
  return account;
}

}  // namespace socket_game
