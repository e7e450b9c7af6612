#pragma once
// The table's side of the socket-table line's one connection: requests sent with a log line, and
// the handlers registered here, kept so that all of them can be removed at once. The client
// belongs to the channel's holder (SocketManager); without one nothing is sent or heard.

#include <boost/json/object.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/services/SocketIo.h"
#include "protocol/socket/Message.h"

namespace engine {
class App;
}

namespace offlineplay {

class TableChannel {
 public:
  // The holder's client of `app`, when it has one.
  explicit TableChannel(engine::App& app);
  TableChannel(const TableChannel&) = delete;
  TableChannel& operator=(const TableChannel&) = delete;
  ~TableChannel() { clear(); }

  services::SocketIo* client() const { return client_; }
  bool connected() const { return client_ != nullptr && client_->is_connected(); }
  // The session id of the current connection; empty while down or without a client.
  std::string session_id() const { return client_ == nullptr ? std::string() : client_->session_id(); }

  template <class M>
  void send(const char* event, const M& message) {
    emit(event, protocol::socket::to_payload(message));
  }
  void on(const char* event, services::SocketIo::Handler handler);
  // Removes every handler registered here (none once the holder's client is gone).
  void clear();

 private:
  void emit(const char* event, const boost::json::object& payload);

  engine::App& app_;
  services::SocketIo* client_ = nullptr;
  std::vector<std::pair<std::string, services::SocketIo::HandlerId>> registered_;
};

}  // namespace offlineplay
