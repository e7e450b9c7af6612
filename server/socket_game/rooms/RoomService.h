#pragma once
// The game server's rooms and tables: room search, creation, joining and leaving, private room
// information, and every in-game message, each checked against the identity its connection is
// bound to before it reaches a room. Rooms run on strands of their own.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/socket_game/EventRouter.h"
#include "server/socket_game/Sessions.h"
#include "server/socket_game/accounts/Ledger.h"
#include "server/socket_game/rooms/DieSource.h"
#include "server/socket_game/rooms/Room.h"
#include "server/socket_game/rooms/RoomConfig.h"
#include "server/socket_game/rooms/RoomDirectory.h"
#include "server/transport/socketio/Strand.h"

namespace socket_game {

class RoomService {
 public:
  using StrandFactory = std::function<transport::socketio::Strand()>;

  // `config` must be valid (RoomConfig::invalid_setting(); a bad one aborts: check it at
  // start-up). Dice come from the cryptographic source unless a test passes its own.
  RoomService(Sessions& sessions, Ledger& ledger, StakeBook& stakes, StrandFactory make_strand, RoomConfig config,
              std::shared_ptr<DieSource> dice = make_secure_die_source());
  RoomService(const RoomService&) = delete;
  RoomService& operator=(const RoomService&) = delete;

  void register_events(EventRouter& router);
  // The connection is gone: its member waits out the reconnect grace (in a game) or leaves.
  void connection_closed(const transport::socketio::ConnectionPtr& conn);

  std::size_t room_count() const { return directory_.size(); }

 private:
  using RoomAct = std::function<void(Room&, const BoundAccount&)>;

  // The account bound to `conn` when it is the one `claimed` names (any bound account when
  // `claimed` is empty); nothing, logged, otherwise.
  std::optional<BoundAccount> identify(const transport::socketio::ConnectionPtr& conn, const std::string& claimed,
                                       const char* event) const;
  // Checks a room message's identity and posts `act` to its room; `refuse` answers the sender
  // when any of that fails, for the messages whose answer can say so.
  void in_room(const transport::socketio::ConnectionPtr& conn, const char* event,
               const ludo::Result<RoomAddress>& address, RoomAct act,
               const std::function<void(const std::string&)>& refuse = {});
  // Why a room cannot have these terms, or nothing.
  std::optional<std::string> refuse_terms(const RoomTerms& terms) const;

  void check_rooms(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void create_room(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void join_room(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void room_info(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void leave_room(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void reconnected(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);
  void chat(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data);

  Sessions& sessions_;
  StrandFactory make_strand_;
  const RoomConfig config_;
  std::shared_ptr<DieSource> dice_;
  RoomDirectory directory_;
  RoomContext context_;
};

}  // namespace socket_game
