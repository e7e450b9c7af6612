/*
 * Carries the Socket.IO layer of one session: it joins packets with their attachments, routes them
 * by namespace and calls the Handler. Text packets and binary attachments both pass through
 * assembler_, and dispatch() sees only whole packets. connect() adds an entry to sockets_, and
 * drop() is the one way out of it, closing the link and reporting on_disconnect. Replies and
 * session closes go through engine_, and Handler exceptions are caught in call_handler() so they
 * do not unwind into the session.
 */
#include "server/transport/socketio/NamespaceSockets.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

#include "common/Log.h"
#include "common/socketio/Frame.h"
#include "server/transport/socketio/RandomId.h"
#include "server/transport/socketio/WsFrame.h"

namespace transport::socketio {

namespace sio = ludo::sio;

namespace {

// Not for text from the Handler, which may fail to encode; refuse_connect() checks that case
// itself.
std::string encoded(const sio::SocketPacket& packet) {
  auto frame = sio::encode_frame(packet);
  assert(frame.ok());  // only packets this layer builds itself, valid by construction
  return std::move(frame).value();
}

}  // namespace

NamespaceSockets::NamespaceSockets(const ServerConfig& config, Origin origin, std::atomic<std::uint64_t>& ids,
                                   Handler& handler, Engine& engine, std::weak_ptr<SessionPort> port,
                                   Metrics& metrics)
    : config_(config),
      origin_(std::move(origin)),
      ids_(ids),
      handler_(handler),
      engine_(engine),
      port_(std::move(port)),
      metrics_(metrics),
      assembler_(config.decode_limits()) {}

// An error refuses the session's input. Success with an empty value means the packet still waits
// for attachments, which arrive through receive_binary().
void NamespaceSockets::receive(sio::SocketPacket packet) {
  auto whole = assembler_.take_packet(std::move(packet));
  if (!whole) return engine_.refuse(whole.error());
  if (whole.value()) dispatch(std::move(*whole.value()));
}

void NamespaceSockets::receive_binary(std::string_view bytes) {
  auto whole = assembler_.take_attachment(bytes);
  if (!whole) return engine_.refuse(whole.error());
  if (whole.value()) dispatch(std::move(*whole.value()));
}

void NamespaceSockets::dispatch(sio::SocketPacket packet) {
  if (auto* connect = std::get_if<sio::ConnectPacket>(&packet)) return this->connect(std::move(*connect));
  if (auto* event = std::get_if<sio::EventPacket>(&packet)) return on_event(std::move(*event));
  if (const auto* disconnect = std::get_if<sio::DisconnectPacket>(&packet)) {
    // A disconnect for a namespace that is not connected is ignored. Dropping the last socket here
    // does not close the session, unlike disconnect().
    if (const auto socket = find(disconnect->nsp); socket != sockets_.end()) {
      drop(socket, CloseCause::client_disconnect);
    }
    return;
  }
  if (const auto* error = std::get_if<sio::ConnectErrorPacket>(&packet)) {
    return engine_.close(CloseCause::parse_error, ws_close::protocol_error,
                         "CONNECT_ERROR from a client (namespace " + error->nsp + ")", false);
  }
  // Acks: the server never asks a client for one.
}

void NamespaceSockets::connect(sio::ConnectPacket packet) {
  // Checked before the Handler is asked, so on_connect sees only namespaces listed in the
  // configuration.
  if (!served(packet.nsp)) return refuse_connect(packet.nsp, "Invalid namespace");
  // A second connect while connected: socket.io peers never send one; the socket stays as it is.
  if (find(packet.nsp) != sockets_.end()) return;
  // The namespace is copied, not moved, because the answer or refusal below still needs it. A
  // connect without auth data gets an empty object.
  Connection::Identity identity{ids_.fetch_add(1),
                                origin_.sid,
                                random_id(),
                                packet.nsp,
                                packet.data ? std::move(*packet.data) : boost::json::object{},
                                origin_.remote_address};
  // The link exists before on_connect runs, so frames the Handler emits there have somewhere to
  // wait.
  auto link = std::make_shared<NamespaceSocket>(
      identity.socket_id, port_, SendQueue::Limits{config_.max_queued_frames, config_.max_queued_bytes});
  auto connection = std::make_shared<Connection>(std::move(identity), link);
  std::optional<std::string> refusal;
  // A throw counts as a refusal with a fixed text; the exception's own message goes to the log,
  // not to the client.
  if (!call_handler(*connection, "on_connect", [&] { refusal = handler_.on_connect(connection); })) {
    refusal = "server error";
  }
  if (refusal) {
    // Frames emitted during the refused on_connect never reach the client.
    link->close();
    return refuse_connect(packet.nsp, *refusal);
  }
  // This "sid" is the namespace socket's own id, not the session's sid in origin_.
  const std::string answer =
      encoded(sio::ConnectPacket{packet.nsp, boost::json::object{{"sid", connection->socket_id()}}});
  // Listed before open() pushes anything, so if a push ends the session, end() finds this socket
  // and its on_disconnect is still called.
  sockets_.push_back({link, connection});
  engine_.namespace_connected();
  // False means the frames emitted during on_connect passed the queue limits. The whole session
  // closes, since part of the socket's output is already lost.
  if (!link->open(answer, [this](std::string frame) { engine_.send(std::move(frame)); })) {
    engine_.close(CloseCause::queue_overflow, ws_close::policy_error,
                  std::string(close_reason(CloseCause::queue_overflow)), false);
  }
}

void NamespaceSockets::refuse_connect(const std::string& nsp, const std::string& message) {
  metrics_.connect_refused();
  // The message may come from the Handler and fail to encode; a fixed text then replaces it, so
  // the client still gets its CONNECT_ERROR.
  auto frame = sio::encode_frame(sio::ConnectErrorPacket{nsp, message, std::nullopt});
  engine_.send(frame ? std::move(frame).value()
                     : encoded(sio::ConnectErrorPacket{nsp, "connection refused", std::nullopt}));
}

void NamespaceSockets::on_event(sio::EventPacket event) {
  const auto socket = find(event.nsp);
  if (socket == sockets_.end()) return;  // not connected there (yet): nothing to deliver to
  // Holds its own reference, so the connection outlives the call even if its entry leaves sockets_
  // meanwhile.
  const ConnectionPtr conn = socket->connection;
  const bool ok = call_handler(*conn, "on_event", [&] {
    if (event.attachments.empty()) {
      handler_.on_event(conn, event.name, std::move(event.args), event.ack_id);
    } else {
      handler_.on_binary_event(conn, event.name, std::move(event.args), std::move(event.attachments),
                               event.ack_id);
    }
  });
  // A throwing event handler ends the whole session, including its sockets on other namespaces,
  // without waiting for queued frames.
  if (!ok) {
    engine_.close(CloseCause::handler_error, ws_close::internal_error,
                  std::string(close_reason(CloseCause::handler_error)), false);
  }
}

void NamespaceSockets::disconnect(const std::string& socket_id, const std::string& reason) {
  // Matched by socket id rather than namespace, so a late request for an old socket cannot hit a
  // newer one on the same namespace.
  const auto socket = std::find_if(sockets_.begin(), sockets_.end(),
                                   [&](const Socket& s) { return s.connection->socket_id() == socket_id; });
  if (socket == sockets_.end()) return;
  ludo::logf("sio: connection {} disconnected by the server: {}", socket->connection->id(), reason);
  engine_.send(encoded(sio::DisconnectPacket{socket->connection->nsp()}));
  drop(socket, CloseCause::server_disconnect);
  // With no socket left the session closes too, but only after the outbox is written, so the
  // DISCONNECT packet goes out first.
  if (sockets_.empty()) {
    engine_.close(CloseCause::server_disconnect, ws_close::normal, "", true);
  }
}

// Each drop erases the first entry, so sockets end in the order they connected and a second call
// finds nothing to report.
void NamespaceSockets::end(CloseCause cause) {
  while (!sockets_.empty()) drop(sockets_.begin(), cause);
}

void NamespaceSockets::drop(std::vector<Socket>::iterator socket, CloseCause cause) {
  // The copy keeps the link and connection alive after the erase, which invalidates the iterator.
  // Removing the entry and closing the link first means on_disconnect runs when the socket can no
  // longer be found or sent to, and is not called twice for it.
  const Socket gone = *socket;
  sockets_.erase(socket);
  gone.link->close();
  call_handler(*gone.connection, "on_disconnect",
               [&] { handler_.on_disconnect(gone.connection, std::string(close_reason(cause))); });
}

// At most one entry can match, because connect() ignores a second connect to a namespace already
// in the list.
std::vector<NamespaceSockets::Socket>::iterator NamespaceSockets::find(std::string_view nsp) {
  return std::find_if(sockets_.begin(), sockets_.end(),
                      [nsp](const Socket& s) { return s.connection->nsp() == nsp; });
}

// The match is exact and case-sensitive.
bool NamespaceSockets::served(std::string_view nsp) const {
  return std::find(config_.namespaces.begin(), config_.namespaces.end(), nsp) != config_.namespaces.end();
}

// Returns true when the call came back normally and false when it threw, after logging it. The
// caller picks the consequence: connect() refuses, on_event() closes the session, and drop()
// ignores it because the socket is already gone.
template <class Call>
bool NamespaceSockets::call_handler(const Connection& conn, const char* what, Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const std::exception& e) {
    ludo::logf("sio: connection {}: {} threw: {}", conn.id(), what, e.what());
  } catch (...) {
    ludo::logf("sio: connection {}: {} threw", conn.id(), what);
  }
  return false;
}

}  // namespace transport::socketio
