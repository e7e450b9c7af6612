#pragma once
// The handler of a service that speaks plain HTTP only: every Socket.IO connection is turned away
// with the service's reason.

#include <string>
#include <utility>

#include "server/transport/socketio/Handler.h"

namespace transport::socketio {

class HttpOnly final : public Handler {
 public:
  explicit HttpOnly(std::string refusal) : refusal_(std::move(refusal)) {}

  std::optional<std::string> on_connect(const ConnectionPtr&) override { return refusal_; }
  void on_event(const ConnectionPtr&, const std::string&, boost::json::array, std::optional<std::uint64_t>) override {}
  void on_disconnect(const ConnectionPtr&, const std::string&) override {}

 private:
  const std::string refusal_;
};

}  // namespace transport::socketio
