#pragma once
// Answers the game server gives: a refusal carries "result" other than "success" and a
// "message" saying why; both are logged with the event, never with the payload.

#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/transport/socketio/Connection.h"

namespace socket_game {

inline constexpr std::string_view kSuccess = "success";
inline constexpr std::string_view kFailure = "failure";

// {"result":"failure","message":why}, with `extra` keys added (they keep their own values).
boost::json::object failure(std::string_view why, boost::json::object extra = {});

// Logs the refusal of `event` from `conn`, then sends `answer` (a failure()) as `answer_event`.
void refuse(const transport::socketio::ConnectionPtr& conn, std::string_view event, const std::string& answer_event,
            boost::json::object answer);

// A number key for the client's reading rule: a JSON integer in 32-bit range (larger values are
// held to the range's end; the ledger never lets a balance get there).
std::int64_t wire_number(std::int64_t value);

}  // namespace socket_game
