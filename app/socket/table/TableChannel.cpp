/*
 * Ties a table's event handlers to a socket client borrowed from SocketManager. The client is
 * looked up once, at construction; each handler's id is kept beside its event, so that clear takes
 * off exactly these and leaves others on the same client alone. Without a client, registering does
 * nothing and sending only logs.
 */
#include "app/socket/table/TableChannel.h"

#include <boost/json/serialize.hpp>
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/socket/lobby/SocketManager.h"

namespace offlineplay {

TableChannel::TableChannel(engine::App& app) : app_(app) {
  if (auto* holder = app.instances().get<SocketManager>()) client_ = holder->GetSocketClient();
}

void TableChannel::on(const char* event, services::SocketIo::Handler handler) {
  if (client_ == nullptr) return;
  registered_.emplace_back(event, client_->on(event, std::move(handler)));
}

void TableChannel::clear() {
  // The app may be ending, its holder and the holder's client gone first with their handlers.
  auto* holder = app_.instances().get<SocketManager>();
  // The stored pointer is only compared, not followed, until the holder is seen to have that same
  // client.
  if (client_ != nullptr && holder != nullptr && holder->GetSocketClient() == client_)
    for (const auto& [event, id] : registered_) client_->off(event, id);
  registered_.clear();
}

void TableChannel::emit(const char* event, const boost::json::object& payload) {
  app_.log(fmt::format("{} <== Event Called {}", event, boost::json::serialize(payload)));
  if (client_ == nullptr) {
    app_.log(fmt::format("{} not sent: no socket client", event));
    return;
  }
  client_->emit(event, payload);
}

}  // namespace offlineplay
