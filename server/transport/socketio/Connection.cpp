/*
 * Encodes events and acknowledgements for one namespace socket and hands the frames to the session
 * through a weak link. The emit() overloads and ack() end in send(), which treats an encoding
 * failure and a closed link alike: a log line and false. Because the link is weak, a Connection
 * that a handler keeps does not keep the link alive.
 */
#include "server/transport/socketio/Connection.h"

#include <fmt/format.h>

#include <utility>

#include "common/Log.h"
#include "common/socketio/Frame.h"
#include "server/transport/socketio/EventFrame.h"
#include "server/transport/socketio/detail/ConnectionLink.h"

namespace transport::socketio {

Connection::Connection(Identity identity, std::weak_ptr<detail::ConnectionLink> link)
    : identity_(std::move(identity)), link_(std::move(link)) {}

bool Connection::emit(const std::string& event, boost::json::array args) {
  return send(event, ludo::sio::encode_frame(
                         ludo::sio::EventPacket{identity_.nsp, std::nullopt, event, std::move(args)}));
}

bool Connection::emit(const std::string& event, boost::json::object data) {
  boost::json::array args;
  args.emplace_back(std::move(data));
  return emit(event, std::move(args));
}

bool Connection::emit(const EventFrame& frame) {
  // The namespace is part of the encoded frame, so one made for "/a" cannot go out on a socket of
  // "/b".
  if (frame.nsp() != identity_.nsp) {
    ludo::logf("sio: connection {}: {} not sent: it was encoded for namespace {}", identity_.id,
               frame.event(), frame.nsp());
    return false;
  }
  return send(frame.event(), frame.frame());
}

bool Connection::ack(std::uint64_t ack_id, boost::json::array args) {
  return send(fmt::format("ack {}", ack_id),
              ludo::sio::encode_frame(ludo::sio::AckPacket{identity_.nsp, ack_id, std::move(args)}));
}

bool Connection::send(const std::string& what, ludo::sio::CodecResult<std::string> frame) {
  if (!frame) {
    ludo::logf("sio: connection {}: {} not sent: {}", identity_.id, what, frame.error().message);
    return false;
  }
  // The locked pointer keeps the link alive during send_frame(); an expired link and a refused
  // frame both reach the log line below.
  const auto link = link_.lock();
  if (link && link->send_frame(std::move(frame).value())) return true;
  ludo::logf("sio: connection {}: {} dropped, the connection is closed", identity_.id, what);
  return false;
}

void Connection::disconnect(const std::string& reason) {
  if (const auto link = link_.lock()) link->disconnect_by_server(reason);
}

// A snapshot: the link may close right after, so true does not promise that the next emit()
// succeeds.
bool Connection::connected() const {
  const auto link = link_.lock();
  return link && link->is_open();
}

void Connection::set_user_data(std::shared_ptr<void> data) {
  std::lock_guard lock(user_mutex_);
  user_data_ = std::move(data);
}

std::shared_ptr<void> Connection::user_data() const {
  std::lock_guard lock(user_mutex_);
  return user_data_;
}

}  // namespace transport::socketio
