#pragma once
// A Socket.IO client a test scripts: it records what the device sends and delivers what the test
// says the server sent, at once, on the frame loop's thread; the connection is up or down as the
// test sets it.

#include <boost/json/object.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/services/SocketIo.h"

namespace table_testing {

class ScriptedSocket : public services::SocketIo {
 public:
  void open(const std::string&, const boost::json::object&) override {}
  void close() override { up = false; }
  HandlerId on(const std::string& event, Handler handler) override;
  void off(const std::string& event, HandlerId id) override;
  void emit(const std::string& event, const boost::json::object& data) override { sent.emplace_back(event, data); }
  bool is_connected() const override { return up; }
  std::string session_id() const override { return up ? sessionId : std::string(); }

  // The server sends `event` with the JSON object `json`.
  void hear(const std::string& event, const std::string& json);
  // The payloads sent as `event`, in order.
  std::vector<boost::json::object> sent_as(const std::string& event) const;
  std::size_t handlers(const std::string& event) const;

  bool up = true;
  std::string sessionId = "sid-1";
  std::vector<std::pair<std::string, boost::json::object>> sent;

 private:
  std::map<std::string, std::vector<std::pair<HandlerId, Handler>>> handlers_;
  HandlerId next_ = 0;
};

}  // namespace table_testing
