/*
 * Runs the room and chat service on one io_context shared by a pool of threads. open() checks the
 * settings, loads the keys and builds Impl; start() binds, queues the first accept and starts the
 * threads. Each accepted socket gets its own strand and an HttpSession, while each hub is reached
 * only through its lane's strand. After each job on the room lane the expiry timer is brought in
 * line with the hub's next deadline. stop() says goodbye through both lanes, waits a short grace
 * and joins the threads.
 */
#include "server/rooms/RoomsService.h"

#include <fmt/format.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "common/Log.h"
#include "server/rooms/ChatHub.h"
#include "server/rooms/detail/HttpSession.h"
#include "server/rooms/detail/ServiceContext.h"

namespace rooms_server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

rooms::Millis steady_millis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t unix_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Time the clients have to read their last frame when the service stops.
constexpr std::chrono::milliseconds kStopGrace{300};
// Wait after a failed accept before accept_next() tries again.
constexpr std::chrono::milliseconds kAcceptPause{100};

}  // namespace

class RoomsService::Impl {
 public:
  Impl(RoomsSettings settings, TrustedKeys keys, RoomHub::Clock clock, UnixClock unix_seconds)
      : settings_(std::move(settings)),
        keys_(std::move(keys)),
        clock_(std::move(clock)),
        room_hub_(settings_.limits, clock_, metrics_),
        chat_hub_(ChatLimits{settings_.max_channels, settings_.max_followed, settings_.max_chat_message_bytes,
                             settings_.limits.max_user_id_bytes},
                  metrics_),
        rooms_lane_(room_hub_, asio::make_strand(io_)),
        chat_lane_(chat_hub_, asio::make_strand(io_)),
        context_{settings_, keys_, metrics_, rooms_lane_, chat_lane_, std::move(unix_seconds)},
        expiry_(rooms_lane_.strand()),
        acceptor_(asio::make_strand(io_)) {
    // The hook runs on the room strand after each job posted to that lane, so arm_expiry() may
    // touch the hub and the timer without a lock.
    rooms_lane_.set_after([this] { arm_expiry(); });
  }

  ludo::Result<std::uint16_t> start() {
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(settings_.host, ec);
    if (ec) return ludo::error(fmt::format("rooms: bad host {}: {}", settings_.host, ec.message()));
    const tcp::endpoint endpoint(address, settings_.port);
    acceptor_.open(endpoint.protocol(), ec);
    // Each step runs only while `ec` is clear, so the error reported below is that of the first
    // step that failed.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      return ludo::error(
          fmt::format("rooms: cannot listen on {}:{}: {}", settings_.host, settings_.port, ec.message()));
    }
    // Asked from the socket, not the settings: with port 0 the OS has just chosen the number.
    const std::uint16_t port = acceptor_.local_endpoint().port();
    // Queued before the threads start: io_.run() returns at once when it has no work.
    accept_next();
    for (unsigned i = 0; i < settings_.threads; ++i) threads_.emplace_back([this] { io_.run(); });
    return port;
  }

  // Blocks for about kStopGrace, until the threads have left io_.run(). Call it from outside the
  // pool, since a thread cannot join itself. Returns at once when start() never succeeded or a
  // stop has already been done.
  void stop() {
    if (threads_.empty() || stopping_) return;
    stopping_ = true;
    // The acceptor and its pause timer belong to this strand, so they are closed there and not
    // from the caller's thread. Cancelling the pause still calls accept_next(), whose accept then
    // fails on the closed acceptor and ends at the is_open() test.
    asio::post(acceptor_.get_executor(), [this] {
      boost::system::error_code ignored;
      acceptor_.close(ignored);
      accept_pause_.cancel();
    });
    rooms_lane_.post([](Hub& hub) { hub.shut_down(); });
    chat_lane_.post([](Hub& hub) { hub.shut_down(); });
    auto grace = std::make_shared<asio::steady_timer>(io_, kStopGrace);
    // The handler holds the timer's own shared_ptr, which keeps the timer alive until it fires.
    // io_.stop() then ends run() even if clients are still connected.
    grace->async_wait([this, grace](boost::system::error_code) { io_.stop(); });
    for (auto& thread : threads_) thread.join();
    threads_.clear();
  }

  const RoomsMetrics& metrics() const { return metrics_; }

 private:
  void accept_next() {
    // The new socket gets a strand of its own, so handlers of one connection never run at the same
    // time, however many threads there are.
    acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code ec, tcp::socket socket) {
      // The way the accept loop ends: after stop() nothing is queued again.
      if (!acceptor_.is_open()) return;
      if (ec) {
        // Out of descriptors or memory: a pause before the next try instead of a spin.
        ludo::logf("rooms: accept failed: {}", ec.message());
        accept_pause_.expires_after(kAcceptPause);
        accept_pause_.async_wait([this](boost::system::error_code) { accept_next(); });
        return;
      }
      boost::system::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      // No one here keeps the session; its pending reads and writes hold it through
      // shared_from_this().
      std::make_shared<detail::HttpSession>(boost::beast::tcp_stream(std::move(socket)), context_)->run();
      accept_next();
    });
  }

  // On the room hub's strand: the expiry timer set to the directory's next deadline, when a step
  // may have moved it.
  void arm_expiry() {
    if (!room_hub_.take_deadline_moved()) return;
    const auto deadline = room_hub_.next_deadline();
    // Already waiting for this deadline, or for none: the running timer is left alone.
    if (deadline == armed_for_) return;
    armed_for_ = deadline;
    expiry_.cancel();
    if (!deadline) return;
    // With a deadline of 5000 and a clock at 4200 the wait is 800 ms; a deadline already past
    // gives 0 and fires at once.
    expiry_.expires_after(std::chrono::milliseconds(std::max<rooms::Millis>(*deadline - clock_(), 0)));
    expiry_.async_wait([this](boost::system::error_code ec) {
      // A cancelled wait ends here, as a newer deadline or none has taken its place.
      if (ec) return;
      // Cleared so that the same deadline can be armed again. expire() goes through the lane, so
      // arm_expiry() runs after it and sets the next wait.
      armed_for_.reset();
      rooms_lane_.post([this](Hub&) { room_hub_.expire(); });
    });
  }

  const RoomsSettings settings_;
  const TrustedKeys keys_;
  const RoomHub::Clock clock_;
  // Declared before io_, and so destroyed after it: handlers still queued in io_ may hold the last
  // reference to a WsClient, whose destructor counts down here.
  RoomsMetrics metrics_;
  asio::io_context io_;
  RoomHub room_hub_;
  ChatHub chat_hub_;
  detail::HubLane rooms_lane_;
  detail::HubLane chat_lane_;
  detail::ServiceContext context_;
  asio::steady_timer expiry_;
  // The deadline expiry_ waits for, empty when none; used on the room strand only.
  std::optional<rooms::Millis> armed_for_;
  tcp::acceptor acceptor_;
  asio::steady_timer accept_pause_{acceptor_.get_executor()};
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

ludo::Result<std::unique_ptr<RoomsService>> RoomsService::open(RoomsSettings settings, RoomHub::Clock clock,
                                                               UnixClock unix_seconds) {
  if (const auto why = settings.invalid_setting()) return ludo::error(*why);
  auto keys = TrustedKeys::load(settings.key_files());
  if (!keys) return ludo::error(keys.error());
  // Not an error: the service still starts and answers /healthz and /metrics.
  if (keys->size() == 0) ludo::logf("rooms: no trusted public key found: every sign-in is refused");
  if (!clock) clock = steady_millis;
  if (!unix_seconds) unix_seconds = unix_now;
  return std::unique_ptr<RoomsService>(new RoomsService(
      std::make_unique<Impl>(std::move(settings), std::move(keys).value(), std::move(clock), std::move(unix_seconds))));
}

RoomsService::RoomsService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

RoomsService::~RoomsService() { stop(); }

ludo::Result<std::uint16_t> RoomsService::start() { return impl_->start(); }

void RoomsService::stop() { impl_->stop(); }

const RoomsMetrics& RoomsService::metrics() const { return impl_->metrics(); }

}  // namespace rooms_server
