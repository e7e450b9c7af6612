#pragma once
// One room: its members in the fixed order the member list shows, the wait until it is full,
// the stakes, and then the game, refereed and relayed. Everything here runs on the room's own
// strand (post()), so the room's state needs no lock; what the lobby must see of it is reported
// to the directory.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/socket_game/Sessions.h"
#include "server/socket_game/accounts/Ledger.h"
#include "server/socket_game/rooms/DieSource.h"
#include "server/socket_game/rooms/Referee.h"
#include "server/socket_game/rooms/RoomCashier.h"
#include "server/socket_game/rooms/RoomConfig.h"
#include "server/socket_game/rooms/RoomDirectory.h"
#include "server/socket_game/rooms/RoomRequests.h"
#include "server/transport/socketio/Connection.h"
#include "server/transport/socketio/Strand.h"

namespace socket_game {

// What every room shares; outlives the rooms.
struct RoomContext {
  Ledger& ledger;
  StakeBook& stakes;
  const RoomConfig& config;
  DieSource& dice;
  RoomDirectory& directory;
};

class Room : public std::enable_shared_from_this<Room> {
 public:
  Room(RoomContext context, std::int32_t id, RoomTerms terms, transport::socketio::Strand strand);

  std::int32_t id() const { return id_; }

  // Runs `job` on the room's strand, unless the room has been closed by then.
  void post(std::function<void(Room&)> job);
  // Closes the room if nobody has joined it within the empty-room time.
  void expire_when_unused();
  // The directory has dropped the room (its creator opened another before anyone joined): the
  // jobs still queued for it are ignored. Safe from every thread.
  void unlist() { unlisted_.store(true, std::memory_order_release); }

  // The calls below run on the strand. `account` is the identity bound to `conn`, already
  // checked against the name the message carries.
  void join(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, const ShownPicture& picture);
  // False when the account has no seat here.
  bool leave(const BoundAccount& account, const std::string& why);
  void turn_copy(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, int dice);
  void roll(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, int dice);
  void move(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, ClientMove move);
  void automatic(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, bool on);
  void pause(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, bool pausing);
  void chat(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, const std::string& message);
  // The member closed the end of the game on its table.
  void table_closed(const BoundAccount& account);
  void reconnect(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account);
  void connection_closed(const transport::socketio::ConnectionPtr& conn);

 private:
  struct Member {
    std::int64_t user_id = 0;
    std::string name;
    ShownPicture picture;
    transport::socketio::ConnectionPtr conn;
    bool connected = true;
    bool gone = false;  // left, dropped, or (game over) done with the room
    bool paid = false;
    int entry = 0;  // which seat taking of this user in this room
    transport::socketio::TimerHandle drop_timer;
  };
  enum class Stage : std::uint8_t { waiting, playing, over };

  std::optional<std::size_t> seat_of(std::int64_t user_id) const;
  bool nobody_here() const;
  // The seat of a member still playing, its connection adopted; logs and returns nothing else.
  std::optional<int> playing_seat(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account,
                                  const char* what);
  void adopt(Member& member, const transport::socketio::ConnectionPtr& conn);

  static bool reachable(const Member& member);
  void send(const Member& member, const std::string& event, const boost::json::object& data) const;
  void to_all(const std::string& event, const boost::json::object& data) const;
  void to_others(std::size_t except, const std::string& event, const boost::json::object& data) const;
  void send_member_list() const;
  void report() const;

  void fill();
  void remove_waiting(std::size_t seat, const std::string& why);
  void after_leave(Referee::AfterLeave after);
  void wait_for_copies(std::chrono::milliseconds wait);
  void advance_if_ready();
  void catch_up(std::size_t seat) const;
  // Answers a refused roll or move with the referee's table, so the sender can put its own back.
  void send_table(const Member& member, const char* refused, const std::string& why) const;
  void finish_game(bool by_departures);
  void close();

  RoomContext context_;
  const std::int32_t id_;
  const RoomTerms terms_;
  const transport::socketio::Strand strand_;
  RoomCashier cashier_;
  Stage stage_ = Stage::waiting;
  std::vector<Member> members_;
  std::optional<Referee> referee_;
  int entries_ = 0;
  transport::socketio::TimerHandle wait_timer_;
  std::uint64_t wait_serial_ = 0;
  bool wait_expired_ = false;
  bool closed_ = false;
  std::atomic<bool> unlisted_{false};
};

}  // namespace socket_game
