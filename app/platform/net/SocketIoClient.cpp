/*
 * Keeps one Socket.IO connection on an io thread for callers on another. open(), close() and
 * emit() post jobs there, where the link, URL, auth, wanted flag and generation are used without a
 * lock; the connection state is mirrored under a mutex so that callers can read it at once.
 * Received events go the other way: from the link through a generation check to deliver_event(),
 * then as a queued job to the handler table. The generation tells the current link's events from
 * those of links already dropped or closed.
 */
#include "app/platform/net/SocketIoClient.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <mutex>
#include <optional>
#include <utility>

#include "app/platform/net/ClientLink.h"
#include "app/platform/net/HandlerTable.h"
#include "app/platform/net/WsUrl.h"
#include "common/Log.h"
#include "common/socketio/Frame.h"

namespace net {

namespace asio = boost::asio;
namespace sio = ludo::sio;

// Lives as long as work of it is queued on the io thread: every job holds it, and the link's
// events and the watch look it up weakly, so a client on a shared thread can go at any time.
class SocketIoClient::Impl : public std::enable_shared_from_this<Impl> {
 public:
  // The thread is not kept here: the last job may free this on that very thread.
  Impl(asio::io_context& io, Deliver deliver, Options options)
      : io_(io), deliver_(std::move(deliver)), options_(without_thread(std::move(options))) {}

  // The client is going: no more deliveries, no more handlers, and the connection closes.
  void shut_down() {
    // Closed first, so that event jobs already waiting in the deliver queue find a closed table
    // when they run.
    handlers_->close();
    {
      // deliver_event() calls deliver_ under this same lock, so once it is taken here no delivery
      // is still running, and later ones find nothing to call.
      std::lock_guard lock(deliver_mutex_);
      deliver_ = nullptr;
    }
    close();
  }

  void open(const std::string& url, const boost::json::object& auth) {
    auto parsed = WsUrl::parse(url);
    if (!parsed) {
      ludo::logf("socket: cannot open {}: {}", url, parsed.error());
      return;
    }
    // One job does the whole switch, so no watch tick can fall between dropping the old link and
    // starting the new one.
    asio::post(io_, [this, self = shared_from_this(), parsed = std::move(parsed).value(), auth] {
      url_ = parsed;
      auth_ = auth;
      wanted_ = true;
      drop_link();
      connect_now();
      arm_watch();
    });
  }

  void close() {
    set_state(false, "");
    asio::post(io_, [this, self = shared_from_this()] {
      wanted_ = false;
      watch_.cancel();
      // Again here: a connect may have landed between the call and this job.
      set_state(false, "");
      if (!link_) return;
      // Its closed event belongs to no current connection any more.
      ++generation_;
      std::exchange(link_, nullptr)->close();
    });
  }

  HandlerId on(const std::string& event, Handler handler) {
    return handlers_->add(event, std::move(handler));
  }

  void off(const std::string& event, HandlerId id) { handlers_->remove(event, id); }

  void emit(const std::string& event, const boost::json::object& data) {
    // Checked here on the caller's thread to spare the encoding, and again in the job: the link
    // may go before the job runs, and link_ may be read only there.
    if (!is_connected()) {
      ludo::logf("socket: {} not sent: not connected", event);
      return;
    }
    boost::json::array args;
    args.emplace_back(data);
    auto frame = sio::encode_frame(sio::EventPacket{"/", std::nullopt, event, std::move(args)});
    if (!frame) {
      ludo::logf("socket: {} not sent: {}", event, frame.error().message);
      return;
    }
    asio::post(io_, [this, self = shared_from_this(), event, frame = std::move(frame).value()]() mutable {
      if (!link_ || !link_->send(std::move(frame))) {
        ludo::logf("socket: {} not sent: not connected", event);
      }
    });
  }

  bool is_connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
  }

  std::string session_id() const {
    std::lock_guard lock(mutex_);
    return session_id_;
  }

 private:
  static Options without_thread(Options options) {
    options.io.reset();
    return options;
  }

  void set_state(bool connected, std::string session_id) {
    std::lock_guard lock(mutex_);
    connected_ = connected;
    session_id_ = std::move(session_id);
  }

  // Io thread only, as is everything below.
  void connect_now() {
    // Each attempt gets its own number, and its callbacks keep it. Reopening while attempt 1 is up
    // makes drop_link() count to 2 and this line to 3, so a late event carrying 1 is ignored.
    const auto generation = ++generation_;
    ClientLink::Settings settings{options_.connect_timeout, options_.max_queued_frames, options_.max_frame_bytes,
                                  options_.heartbeat};
    const std::weak_ptr<Impl> weak = weak_from_this();
    ClientLink::Events events{
        [weak, generation](const std::string& sid) {
          const auto self = weak.lock();
          if (!self || generation != self->generation_) return;
          self->set_state(true, sid);
          ludo::logf("socket: connected to {} (session {})", self->url_->host_header, sid);
        },
        [weak, generation](sio::EventPacket event) {
          const auto self = weak.lock();
          if (self && generation == self->generation_) self->deliver_event(std::move(event));
        },
        [weak, generation](const std::string& why) {
          const auto self = weak.lock();
          if (!self || generation != self->generation_) return;
          self->link_.reset();
          self->set_state(false, "");
          ludo::logf("socket: connection to {} closed: {}", self->url_->host_header, why);
        }};
    link_ = std::make_shared<ClientLink>(io_, *url_, auth_, settings, std::move(events));
    link_->start();
  }

  void drop_link() {
    if (!link_) return;
    // Counted up before abort(), so that a closed event it raises, at once or later, no longer
    // matches and cannot touch the next link.
    ++generation_;
    std::exchange(link_, nullptr)->abort("reopened");
    set_state(false, "");
  }

  void arm_watch() {
    // A new expiry cancels a wait still pending, whose handler then ends on its error code; a
    // second open() thus leaves a single chain of ticks.
    watch_.expires_after(options_.watch_period);
    watch_.async_wait([weak = weak_from_this()](boost::system::error_code ec) {
      const auto self = weak.lock();
      if (ec || !self || !self->wanted_) return;
      // A link that is still connecting counts as present too, so a tick starts no second attempt
      // beside it.
      if (!self->link_ && self->options_.reconnect) {
        ludo::logf("socket: reconnecting to {}", self->url_->host_header);
        self->connect_now();
      }
      self->arm_watch();
    });
  }

  void deliver_event(sio::EventPacket event) {
    boost::json::object data;
    if (!event.args.empty() && event.args.front().is_object()) {
      data = std::move(event.args.front().as_object());
    } else {
      ludo::logf("socket: {} carries no object argument; its handlers get an empty object",
                 event.name);
    }
    // Held during the call, so that shut_down() cannot finish while a delivery is running.
    // deliver_ must therefore queue the job and return.
    std::lock_guard lock(deliver_mutex_);
    if (!deliver_) return;
    // The job shares the handler table, not the Impl, so it can still run after the client is
    // gone.
    deliver_([handlers = handlers_, name = std::move(event.name), data = std::move(data)] {
      handlers->dispatch(name, data);
    });
  }

  asio::io_context& io_;
  std::mutex deliver_mutex_;
  Deliver deliver_;
  const Options options_;
  const std::shared_ptr<HandlerTable> handlers_ = std::make_shared<HandlerTable>();

  asio::steady_timer watch_{io_};
  std::shared_ptr<ClientLink> link_;
  std::optional<WsUrl> url_;
  boost::json::object auth_;
  bool wanted_ = false;
  std::uint64_t generation_ = 0;

  mutable std::mutex mutex_;
  bool connected_ = false;
  std::string session_id_;
};

SocketIoClient::SocketIoClient(Deliver deliver) : SocketIoClient(std::move(deliver), Options{}) {}

// io_ is declared before impl_ and so is set first: options.io is read before options is moved
// from, and the context exists when Impl takes it.
SocketIoClient::SocketIoClient(Deliver deliver, Options options)
    : io_(options.io ? options.io : std::make_shared<IoThread>()),
      impl_(std::make_shared<Impl>(io_->context(), std::move(deliver), std::move(options))) {}

SocketIoClient::~SocketIoClient() {
  impl_->shut_down();
  // The queued close holds the connection's state until it has run; an own thread is joined
  // once io_ goes, after the members here.
  impl_.reset();
}

services::SocketIoFactory SocketIoClient::factory() { return factory(Options{}); }

services::SocketIoFactory SocketIoClient::factory(Options options) {
  // Each client gets a copy of the options: with `io` set they share that thread, with it empty
  // each starts its own.
  return [options](services::Deliver deliver) -> std::unique_ptr<services::SocketIo> {
    return std::make_unique<SocketIoClient>(std::move(deliver), options);
  };
}

void SocketIoClient::open(const std::string& url, const boost::json::object& auth) {
  impl_->open(url, auth);
}

void SocketIoClient::close() { impl_->close(); }

SocketIoClient::HandlerId SocketIoClient::on(const std::string& event, Handler handler) {
  return impl_->on(event, std::move(handler));
}

void SocketIoClient::off(const std::string& event, HandlerId id) { impl_->off(event, id); }

void SocketIoClient::emit(const std::string& event, const boost::json::object& data) {
  impl_->emit(event, data);
}

bool SocketIoClient::is_connected() const { return impl_->is_connected(); }

std::string SocketIoClient::session_id() const { return impl_->session_id(); }

}  // namespace net
