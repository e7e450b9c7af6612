#pragma once
// Holder of the socket-table line's one Socket.IO connection. The first one made in a run keeps
// its node across scenes and connects at once; a later copy (a scene that carries one loaded
// again) destroys itself at once and leaves the first connection alone. The connection closes
// when the holder is destroyed, that is when the app ends.

#include <memory>

#include "app/platform/engine/Component.h"
#include "app/platform/services/SocketIo.h"
#include "app/socket/lobby/ServerSettings.h"

namespace offlineplay {

class SocketManager : public engine::Component {
 public:
  SocketManager() = default;
  explicit SocketManager(ServerSettings settings) : settings_(std::move(settings)) {}

  // The live holder of the running app, or null before one was made.
  static SocketManager* Instance();

  // The client; null when the device has no network adapter (logged when the holder starts).
  services::SocketIo* GetSocketClient() const { return client_.get(); }
  const ServerSettings& settings() const { return settings_; }

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  ServerSettings settings_;
  std::unique_ptr<services::SocketIo> client_;
};

}  // namespace offlineplay
