/*
 * Keeps handlers by event name and plays scripted server messages to them synchronously, so they
 * have run by the time hear returns.
 */
#include "tests/app/socket/table/online/ScriptedSocket.h"

#include <algorithm>

#include "common/JsonRules.h"

namespace table_testing {

services::SocketIo::HandlerId ScriptedSocket::on(const std::string& event, Handler handler) {
  // Ids count up from 1 across all events, so two events never share one.
  handlers_[event].emplace_back(++next_, std::move(handler));
  return next_;
}

void ScriptedSocket::off(const std::string& event, HandlerId id) {
  std::erase_if(handlers_[event], [id](const auto& entry) { return entry.first == id; });
}

void ScriptedSocket::hear(const std::string& event, const std::string& json) {
  const auto data = ludo::json_rules::parse_object(json).value();
  // For this message, a handler removed meanwhile is still called and one added meanwhile is not.
  const auto listeners = handlers_[event];  // a handler may remove handlers
  for (const auto& [id, handler] : listeners) handler(event, data);
}

std::vector<boost::json::object> ScriptedSocket::sent_as(const std::string& event) const {
  std::vector<boost::json::object> found;
  for (const auto& [name, data] : sent)
    if (name == event) found.push_back(data);
  return found;
}

std::size_t ScriptedSocket::handlers(const std::string& event) const {
  const auto it = handlers_.find(event);
  return it == handlers_.end() ? 0 : it->second.size();
}

}  // namespace table_testing
