/*
 * Registers the first holder as the app's instance, keeps its node across scenes and opens the
 * Socket.IO client with its own server settings.
 */
#include "app/socket/lobby/SocketManager.h"

#include "app/platform/engine/App.h"

namespace offlineplay {

SocketManager* SocketManager::Instance() { return engine::App::current().instances().get<SocketManager>(); }

void SocketManager::awake() {
  auto& instances = app().instances();
  if (instances.get<SocketManager>() != nullptr) {
    node().destroy();
    return;
  }
  instances.set(this);
  node().keep_across_scenes();
  const auto& make_client = app().services().socket_io;
  if (!make_client) {
    app().log("SocketManager: this device has no socket client");
    return;
  }
  engine::MainThreadQueue& frame_loop = app().main_queue();
  // Jobs from the client are posted to the main queue, so they run on the frame loop rather than
  // where they arise.
  client_ = make_client([&frame_loop](std::function<void()> job) { frame_loop.post(std::move(job)); });
  client_->open(settings_.url(), {});
}

void SocketManager::on_destroy() {
  // A duplicate destroyed in awake leaves the first holder's registration in place.
  app().instances().clear_if(this);
  if (!client_) return;
  client_->close();
  client_.reset();
}

}  // namespace offlineplay
