/*
 * Builds refusal answers, logs and sends them, and bounds numbers for the client.
 */
#include "server/socket_game/Replies.h"

#include <algorithm>
#include <limits>

#include "common/Log.h"

namespace socket_game {

boost::json::object failure(std::string_view why, boost::json::object extra) {
  boost::json::object answer{{"result", kFailure}, {"message", why}};
  // emplace leaves a key that is already there, so `extra` cannot replace "result" or "message".
  for (auto& [key, value] : extra) answer.emplace(key, std::move(value));
  return answer;
}

void refuse(const transport::socketio::ConnectionPtr& conn, std::string_view event, const std::string& answer_event,
            boost::json::object answer) {
  // Read and logged before the answer is moved into emit; a missing or non-text message is logged
  // as empty.
  const auto* message = answer.if_contains("message");
  ludo::logf("game: {} from connection {} refused: {}", event, conn->id(),
             message != nullptr && message->is_string() ? std::string_view(message->get_string()) : "");
  conn->emit(answer_event, std::move(answer));
}

std::int64_t wire_number(std::int64_t value) {
  // 3000000000 becomes 2147483647, and -3000000000 becomes -2147483648.
  return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
}

}  // namespace socket_game
