#pragma once
// services::Chat over the network: the chat service's protocol on a ServiceLink. Callbacks run
// on the frame loop.

#include <memory>
#include <string>
#include <vector>

#include "app/platform/net/ServiceLink.h"
#include "app/platform/services/Chat.h"

namespace net {

class NetChat final : public services::Chat {
 public:
  // `url`: ws://host:port/chat. `io` empty: a thread of its own.
  NetChat(std::string url, std::shared_ptr<IoThread> io, services::Deliver deliver);

  void set_listener(services::ChatListener* listener) override { listener_ = listener; }
  bool connect(const std::string& user_id, const std::string& token) override;
  void disconnect() override;
  bool subscribe(const std::vector<std::string>& channels) override;
  bool send_private_message(const std::string& user_id, const std::string& message) override;
  bool set_status(int status) override;
  bool add_friends(const std::vector<std::string>& user_ids) override;
  bool is_connected() const override { return link_.state() == ServiceLink::State::up; }

 private:
  void handle(const protocol::rooms::Message& message);
  void disconnected();

  ServiceLink link_;
  services::ChatListener* listener_ = nullptr;
};

}  // namespace net
