/*
 * Sends events and acknowledgements to one Socket.IO client and holds a piece of caller-supplied
 * data for it. Both emit overloads and ack encode a frame first and then meet in send, which hands
 * it to the link. The link is held weakly, so a Connection may outlive it; sending then returns
 * false and disconnect does nothing.
 */
#include "server/socketio/Connection.h"

#include <utility>

#include "common/Log.h"
#include "common/socketio/Frame.h"
#include "server/socketio/detail/ConnectionLink.h"

namespace sio_server {

Connection::Connection(Identity identity, std::weak_ptr<detail::ConnectionLink> link)
    : identity_(std::move(identity)), link_(std::move(link)) {}

bool Connection::emit(const std::string& event, boost::json::array args) {
  // The nullopt leaves out the ack id, so the client is not asked for an acknowledgement.
  auto frame = ludo::sio::encode_frame(ludo::sio::EventPacket{"/", std::nullopt, event,
                                                              std::move(args)});
  if (!frame) {
    ludo::logf("sio: connection {}: event {} not sent: {}", identity_.id, event,
               frame.error().message);
    return false;
  }
  return send(event, std::move(frame).value());
}

bool Connection::emit(const std::string& event, boost::json::object data) {
  // The object becomes the event's single argument: {"a":1} is passed on as [{"a":1}].
  boost::json::array args;
  args.emplace_back(std::move(data));
  return emit(event, std::move(args));
}

bool Connection::ack(std::uint64_t ack_id, boost::json::array args) {
  auto frame = ludo::sio::encode_frame(ludo::sio::AckPacket{"/", ack_id, std::move(args)});
  if (!frame) {
    ludo::logf("sio: connection {}: ack {} not sent: {}", identity_.id, ack_id,
               frame.error().message);
    return false;
  }
  return send("ack", std::move(frame).value());
}

bool Connection::send(const std::string& what, std::string frame) {
  const auto link = link_.lock();
  // True means the link accepted the frame, not that the client received it.
  if (link && link->send_frame(std::move(frame))) return true;
  ludo::logf("sio: connection {}: {} dropped, the connection is closed", identity_.id, what);
  return false;
}

void Connection::disconnect(const std::string& reason) {
  if (const auto link = link_.lock()) link->disconnect_by_server(reason);
}

bool Connection::connected() const {
  const auto link = link_.lock();
  return link && link->is_open();
}

void Connection::set_user_data(std::shared_ptr<void> data) {
  std::lock_guard lock(user_mutex_);
  user_data_ = std::move(data);
}

std::shared_ptr<void> Connection::user_data() const {
  // The lock covers the pointer, not the object behind it. The returned copy keeps that object
  // alive even if set_user_data replaces it meanwhile.
  std::lock_guard lock(user_mutex_);
  return user_data_;
}

}  // namespace sio_server
