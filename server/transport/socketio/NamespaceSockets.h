#pragma once
// The Socket.IO layer of one Engine.IO session: a socket per connected namespace, each behind a
// Connection the Handler holds. Namespaces the server does not serve get a CONNECT_ERROR, in any
// order and as often as asked; a refused connect leaves the session open; a client's DISCONNECT
// ends its socket only; BINARY_EVENTs are joined with their attachments before the Handler hears
// them. Socket-free, and confined to the session's strand.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/socketio/BinaryAssembler.h"
#include "common/socketio/CodecError.h"
#include "common/socketio/SocketPacket.h"
#include "server/transport/socketio/CloseCause.h"
#include "server/transport/socketio/Handler.h"
#include "server/transport/socketio/Metrics.h"
#include "server/transport/socketio/NamespaceSocket.h"
#include "server/transport/socketio/ServerConfig.h"
#include "server/transport/socketio/SessionPort.h"

namespace transport::socketio {

class NamespaceSockets {
 public:
  // What this layer asks of its Engine.IO session.
  class Engine {
   public:
    virtual ~Engine() = default;
    // Queues one frame of this layer's own (CONNECT answers, CONNECT_ERROR, DISCONNECT).
    virtual void send(std::string frame) = 0;
    // Ends the session (and with it every socket) for `cause`; see EngineSession::close.
    virtual void close(CloseCause cause, std::uint16_t code, std::string reason, bool after_outbox) = 0;
    // Ends the session for a packet the codec refused.
    virtual void refuse(const ludo::sio::CodecError& error) = 0;
    // A namespace connect was accepted: the handshake deadline is met.
    virtual void namespace_connected() = 0;
  };

  struct Origin {
    std::string sid;
    std::string remote_address;
  };

  // `ids` numbers the Connections of the whole server; `port` is what their sends go through.
  NamespaceSockets(const ServerConfig& config, Origin origin, std::atomic<std::uint64_t>& ids,
                   Handler& handler, Engine& engine, std::weak_ptr<SessionPort> port, Metrics& metrics);

  // The packet of one Engine.IO message, and one binary message (an attachment).
  void receive(ludo::sio::SocketPacket packet);
  void receive_binary(std::string_view bytes);

  // Connection::disconnect(): the DISCONNECT goes out, the Handler hears it, and a session left
  // with no socket is closed once its outbox is written. Nothing for a socket already gone.
  void disconnect(const std::string& socket_id, const std::string& reason);
  // The session is over: every socket ends and the Handler hears `cause` for each.
  void end(CloseCause cause);

 private:
  struct Socket {
    std::shared_ptr<NamespaceSocket> link;
    ConnectionPtr connection;
  };

  void dispatch(ludo::sio::SocketPacket packet);
  void connect(ludo::sio::ConnectPacket packet);
  void refuse_connect(const std::string& nsp, const std::string& message);
  void on_event(ludo::sio::EventPacket event);
  // Removes the socket of `nsp`, if any; the Handler hears `cause`.
  void drop(std::vector<Socket>::iterator socket, CloseCause cause);
  std::vector<Socket>::iterator find(std::string_view nsp);
  bool served(std::string_view nsp) const;

  // Runs a Handler call; a throwing handler is logged and reported as false.
  template <class Call>
  bool call_handler(const Connection& conn, const char* what, Call&& call);

  const ServerConfig& config_;
  const Origin origin_;
  std::atomic<std::uint64_t>& ids_;
  Handler& handler_;
  Engine& engine_;
  const std::weak_ptr<SessionPort> port_;
  Metrics& metrics_;
  ludo::sio::BinaryAssembler assembler_;
  std::vector<Socket> sockets_;
};

}  // namespace transport::socketio
