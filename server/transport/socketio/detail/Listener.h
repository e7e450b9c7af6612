#pragma once
// The accept loop: binds at start-up (so a port in use fails start() at once), then hands every
// accepted socket, on a strand of the next io_context, to an HttpSession. Out of descriptors or
// memory, it pauses instead of retrying at once (the pending connection stays in the backlog),
// longer while the shortage lasts, and logs the episode once. Internal (includes Asio).

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <boost/asio/strand.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "common/Result.h"
#include "server/transport/socketio/detail/IoPool.h"
#include "server/transport/socketio/detail/ServerContext.h"

namespace transport::socketio::detail {

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  // `pool` must outlive the listener; it does, since the listener lives in the pool's handlers
  // and in the Server that owns the pool.
  Listener(IoPool& pool, std::shared_ptr<ServerContext> context);

  // Binds and listens on host:port; the bound port, or why not.
  ludo::Result<std::uint16_t> open(const std::string& host, std::uint16_t port);
  // Starts accepting; after open() succeeded.
  void run();
  // Stops accepting; from any thread.
  void stop();

 private:
  void accept();
  void on_accept(boost::system::error_code ec, boost::asio::ip::tcp::socket socket);
  void pause(const boost::system::error_code& ec);

  IoPool& pool_;
  const std::shared_ptr<ServerContext> context_;
  boost::asio::strand<boost::asio::io_context::executor_type> strand_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer pause_timer_;
  std::chrono::milliseconds pause_{0};
  std::uint64_t failed_in_episode_ = 0;  // accepts failed for want of resources since the last success
};

}  // namespace transport::socketio::detail
