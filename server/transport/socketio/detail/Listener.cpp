#include "server/transport/socketio/detail/Listener.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <fmt/format.h>

#include "common/Log.h"
#include "server/transport/socketio/detail/HttpSession.h"

namespace transport::socketio::detail {

namespace beast = boost::beast;
namespace net = boost::asio;
using net::ip::tcp;

Listener::Listener(IoPool& pool, std::shared_ptr<ServerContext> context)
    : pool_(pool),
      context_(std::move(context)),
      strand_(net::make_strand(pool_.first())),
      acceptor_(strand_) {}

ludo::Result<std::uint16_t> Listener::open(const std::string& host, std::uint16_t port) {
  boost::system::error_code ec;
  tcp::resolver resolver(pool_.first());
  const auto endpoints = resolver.resolve(host, std::to_string(port),
                                          tcp::resolver::passive | tcp::resolver::numeric_service, ec);
  if (ec || endpoints.empty()) {
    return ludo::error(fmt::format("cannot resolve {}: {}", host, ec ? ec.message() : "no address"));
  }
  const tcp::endpoint endpoint = endpoints.begin()->endpoint();
  const auto failed = [&](const char* step) {
    return ludo::error(fmt::format("cannot listen on {}:{}: {} failed: {}", host, port, step,
                                   ec.message()));
  };
  acceptor_.open(endpoint.protocol(), ec);
  if (ec) return failed("open");
  acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  if (ec) return failed("reuse_address");
  acceptor_.bind(endpoint, ec);
  if (ec) return failed("bind");
  acceptor_.listen(net::socket_base::max_listen_connections, ec);
  if (ec) return failed("listen");
  const auto bound = acceptor_.local_endpoint(ec);
  if (ec) return failed("local_endpoint");
  return bound.port();
}

void Listener::run() {
  net::post(strand_, beast::bind_front_handler(&Listener::accept, shared_from_this()));
}

void Listener::stop() {
  net::post(strand_, [self = shared_from_this()] {
    boost::system::error_code ec;
    self->acceptor_.close(ec);
  });
}

void Listener::accept() {
  // Each io_context has one thread, so its own executor keeps a connection's handlers in order
  // and apart: a strand would only add a queue and a lock to every completion.
  acceptor_.async_accept(pool_.next(),
                         beast::bind_front_handler(&Listener::on_accept, shared_from_this()));
}

void Listener::on_accept(boost::system::error_code ec, tcp::socket socket) {
  if (ec == net::error::operation_aborted || !acceptor_.is_open()) return;
  if (ec) {
    // Out of descriptors and the like: this connection is lost, the listener goes on.
    ludo::logf("sio: accept failed: {}", ec.message());
  } else {
    // Frames are small and each one is awaited: Nagle's algorithm would hold one back behind the
    // peer's delayed acknowledgement of the one before (40 ms on Linux).
    socket.set_option(tcp::no_delay(true), ec);
    std::make_shared<HttpSession>(std::move(socket), context_)->run();
  }
  accept();
}

}  // namespace transport::socketio::detail
