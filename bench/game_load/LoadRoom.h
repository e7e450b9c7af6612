#pragma once
// One table of the load: its clients from connect and sign-in through filling a room to play at
// a steady rate, and into a new room each time a game is won. The holder rolls the die the
// server gave, makes the automatic move on a copy of the board kept with the rules core, and
// every member hands the turn back once it has seen the relay, as the app's tables do. Every
// call runs on the one thread of the io_context its clients use.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LoadOptions.h"
#include "LoadStats.h"
#include "app/platform/net/ClientLink.h"
#include "rules/socket/GameState.h"

namespace game_load {

using Clock = std::chrono::steady_clock;

// What the rooms of one thread share.
struct RoomEnvironment {
  boost::asio::io_context& io;
  const LoadOptions& options;
  const net::WsUrl& url;
  ThreadStats& stats;
  const std::atomic<bool>& measuring;
  // Runs `job` on the thread once `when` has come.
  std::function<void(Clock::time_point when, std::function<void()> job)> at;
  // A room has been filled for the first time: every member signed in and seated.
  std::function<void(int members)> seated;
};

class LoadRoom {
 public:
  LoadRoom(RoomEnvironment& environment, int index, int seats);
  LoadRoom(const LoadRoom&) = delete;
  LoadRoom& operator=(const LoadRoom&) = delete;

  int index() const { return index_; }

  // Connects every member; sign-in and filling the room follow.
  void start();
  // From now on the holder of a turn rolls, no sooner than the room's turn interval allows;
  // the first roll comes `offset` from now.
  void play(Clock::duration offset);

 private:
  struct Member {
    std::unique_ptr<net::ClientLink> link;
    std::string name;
    bool signed_in = false;
    bool entered = false;
  };
  struct Turn {
    int holder = -1;  // member index
    int die = 0;
    Clock::time_point rolled_at;
    bool moved = false;  // a move follows the roll: the others hand back once they see it
    bool won = false;
    int reported = 0;  // the die every table reports at the hand-back: 6 when the holder goes on
    int relays_awaited = 0;
  };

  void connected(int member);
  void on_event(int member, const ludo::sio::EventPacket& event);
  void closed(int member, const std::string& why);
  void emit(int member, const char* event, boost::json::object data);
  void refused(const char* what, const std::string& result);

  void signed_in(int member, std::string name);
  void open_room();
  void room_created(const boost::json::object& data);
  void members_listed(const boost::json::object& data);
  void entered(int member, const boost::json::object& data);
  void turn_given(int member, const boost::json::object& data);
  // Rolls once the room's next turn is due.
  void pace();
  void roll();
  void roll_seen(int member);
  void move_seen(int member);
  void hand_back(int member);
  void game_won();

  RoomEnvironment& env_;
  const int index_;
  const int seats_;
  std::vector<Member> members_;
  int room_id_ = 0;
  bool filled_once_ = false;
  bool playing_ = false;
  bool roll_pending_ = false;
  // Members by seat: the server's order of the member list.
  std::vector<int> seat_member_;
  std::optional<rules::socket::GameState> board_;
  Turn turn_;
  Clock::time_point next_turn_at_{};
};

}  // namespace game_load
