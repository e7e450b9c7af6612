/*
 * Ties the shared context, the thread pool and the listener into one server that runs once.
 * start() checks the settings and binds before any thread runs; stop() ends the listener first,
 * then the sessions, then the threads. Both hold the same mutex throughout, so a second stop()
 * waits for the first to finish.
 */
#include "server/transport/socketio/Server.h"

#include <mutex>
#include <utility>

#include "common/Log.h"
#include "server/transport/socketio/detail/IoPool.h"
#include "server/transport/socketio/detail/Listener.h"
#include "server/transport/socketio/detail/ServerContext.h"
#include "server/transport/socketio/detail/StrandImpl.h"
#include "server/transport/socketio/detail/SessionHost.h"

namespace transport::socketio {

class Server::Impl {
 public:
  // The pool takes its thread count from the context, because the config has been moved there;
  // context must therefore stay declared before pool. A count of 0 is raised to 1 here because
  // construction comes before start() can reject the setting.
  Impl(ServerConfig config, Handler& handler)
      : context(std::make_shared<detail::ServerContext>(std::move(config), handler)),
        pool(std::make_shared<detail::IoPool>(std::max(1U, context->config.threads))) {}

  std::shared_ptr<detail::ServerContext> context;
  std::shared_ptr<detail::IoPool> pool;
  std::shared_ptr<detail::Listener> listener;
  std::mutex mutex;  // start() and stop() may come from different threads
  bool started = false;
  bool stopped = false;
};

Server::Server(ServerConfig config, Handler& handler)
    : impl_(std::make_unique<Impl>(std::move(config), handler)) {}

Server::~Server() { stop(); }

void Server::set_http_handler(HttpHandler hook) { impl_->context->http_handler = std::move(hook); }

ludo::Result<std::uint16_t> Server::start() {
  std::lock_guard lock(impl_->mutex);
  if (impl_->started) return ludo::error("the server was already started");
  const auto& config = impl_->context->config;
  if (auto problem = config.invalid_setting()) return ludo::error("bad server setting: " + *problem);
  // Held locally until the port is open, so a failed start leaves the server unstarted and start()
  // may be called again.
  auto listener = std::make_shared<detail::Listener>(*impl_->pool, impl_->context);
  auto port = listener->open(config.host, config.port);
  if (!port) return port;
  impl_->listener = std::move(listener);
  impl_->started = true;
  impl_->pool->run();
  impl_->listener->run();
  ludo::logf("sio: listening on {}:{} with {} thread(s)", config.host, port.value(), config.threads);
  return port;
}

void Server::stop() {
  std::lock_guard lock(impl_->mutex);
  // A stop() before start() changes nothing, so the server can still be started afterwards. Once
  // stopped it stays so, because started is never reset.
  if (!impl_->started || impl_->stopped) return;
  impl_->stopped = true;
  impl_->listener->stop();
  for (const auto& session : impl_->context->registry.close()) session->shutdown();
  // The pool must still be running here, since its threads carry out the closing. Sessions that
  // outlast the grace are only logged, and shutdown goes on.
  if (!impl_->context->registry.wait_empty(impl_->context->config.shutdown_grace)) {
    ludo::log_line("sio: some connections did not finish closing in time");
  }
  impl_->pool->stop();
  impl_->context->registry.clear();
}

Strand Server::make_strand() {
  // The strand shares ownership of the pool, so the pool object outlives the server while a strand
  // remains.
  return Strand(std::make_shared<Strand::Impl>(impl_->pool, impl_->pool->next()));
}

std::string Server::metrics_text() const { return impl_->context->metrics.render(); }

Metrics::Snapshot Server::metrics() const { return impl_->context->metrics.snapshot(); }

}  // namespace transport::socketio
