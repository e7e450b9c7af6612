#include "server/transport/socketio/detail/Listener.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <algorithm>
#include <fmt/format.h>

#include "common/Log.h"
#include "server/transport/socketio/Refusal.h"
#include "server/transport/socketio/detail/HttpSession.h"

namespace transport::socketio::detail {

namespace beast = boost::beast;
namespace net = boost::asio;
using net::ip::tcp;

namespace {

constexpr std::chrono::milliseconds kFirstPause{50};
constexpr std::chrono::milliseconds kLongestPause{1'000};

// Failures that the next accept would meet again at once, until something is freed.
bool is_shortage(const boost::system::error_code& ec) {
  return ec == net::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
         ec == net::error::no_buffer_space || ec == net::error::no_memory;
}

// One client as the per-address limits see it: an IPv4 address (also when mapped into IPv6), or
// the /64 an IPv6 host is handed, since it can pick any address inside.
std::string client_key(const net::ip::address& address) {
  if (address.is_v4()) return address.to_string();
  const auto v6 = address.to_v6();
  if (v6.is_v4_mapped()) return net::ip::make_address_v4(net::ip::v4_mapped, v6).to_string();
  auto bytes = v6.to_bytes();
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return net::ip::address_v6(bytes).to_string() + "/64";
}

// What a connection past its address's share is told, in one write that the fresh socket's
// buffer takes whole, before it is closed.
void refuse_at_once(tcp::socket& socket) {
  static const std::string answer = [] {
    const HttpResponse refusal = refusal_response(Refusal::address_sockets);
    return fmt::format("HTTP/1.1 {} Too Many Requests\r\nServer: ludo-sio\r\nContent-Type: {}\r\n"
                       "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                       refusal.status, refusal.content_type, refusal.body.size(), refusal.body);
  }();
  boost::system::error_code ec;
  socket.non_blocking(true, ec);
  socket.write_some(net::buffer(answer), ec);
  socket.shutdown(tcp::socket::shutdown_send, ec);
  socket.close(ec);
}

}  // namespace

Listener::Listener(IoPool& pool, std::shared_ptr<ServerContext> context)
    : pool_(pool),
      context_(std::move(context)),
      strand_(net::make_strand(pool_.first())),
      acceptor_(strand_),
      pause_timer_(strand_) {}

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
    self->pause_timer_.cancel();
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
    context_->metrics.accept_failed();
    if (is_shortage(ec)) return pause(ec);
    // This connection is lost (the peer gave up, say); the listener goes on.
    ludo::logf("sio: accept failed: {}", ec.message());
  } else {
    if (failed_in_episode_ > 0) {
      ludo::logf("sio: accepting again after {} failed accepts", failed_in_episode_);
      failed_in_episode_ = 0;
      pause_ = std::chrono::milliseconds(0);
    }
    const auto remote = socket.remote_endpoint(ec);
    std::string key = ec ? "unknown" : client_key(remote.address());
    auto slot = context_->address_limits->connect(key, AddressLimits::Clock::now());
    if (!slot) {
      context_->metrics.refused(Refusal::address_sockets);
      refuse_at_once(socket);
    } else {
      // Frames are small and each one is awaited: Nagle's algorithm would hold one back behind
      // the peer's delayed acknowledgement of the one before (40 ms on Linux).
      socket.set_option(tcp::no_delay(true), ec);
      std::make_shared<HttpSession>(std::move(socket), context_, std::move(key), std::move(*slot))->run();
    }
  }
  accept();
}

void Listener::pause(const boost::system::error_code& ec) {
  if (failed_in_episode_++ == 0) {
    ludo::logf("sio: accept failed: {}; accepting pauses until that passes", ec.message());
  }
  pause_ = std::clamp(pause_ * 2, kFirstPause, kLongestPause);
  context_->metrics.accept_paused();
  pause_timer_.expires_after(pause_);
  pause_timer_.async_wait([self = shared_from_this()](boost::system::error_code waited) {
    if (!waited && self->acceptor_.is_open()) self->accept();
  });
}

}  // namespace transport::socketio::detail
