#pragma once
// The identity check of every request that reads or changes an account, its points or a room:
// the request must name the account its connection is bound to.

#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/socket_game/Sessions.h"

namespace socket_game {

enum class AccountKey { name, id };

// The connection's account when the text key `key` of `data` names it (by user name or by decimal
// id). Otherwise the refusal is sent as `answer_event` (a failure with "message", plus `extra`
// keys) and nothing comes back.
std::optional<BoundAccount> account_named_by(const Sessions& sessions, const transport::socketio::ConnectionPtr& conn,
                                             const boost::json::object& data, std::string_view key,
                                             AccountKey kind, std::string_view event,
                                             const std::string& answer_event, boost::json::object extra = {});

// The connection's account, whatever it is; the refusal is sent when it is not signed in.
std::optional<BoundAccount> signed_in_account(const Sessions& sessions, const transport::socketio::ConnectionPtr& conn,
                                              std::string_view event, const std::string& answer_event,
                                              boost::json::object extra = {});

}  // namespace socket_game
