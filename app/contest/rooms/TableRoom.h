#pragma once
// The contest table's link to its room: it announces what the local player does (rolls, moves,
// the end of its turn, a skipped turn, its finish, chat lines, readiness) and applies what the
// other devices announce through the table's existing entry points, each event once.
//
// How every device stays in step, bots included: the bots are played on every device by the
// same code from one generator seeded from the room (its bot values and its name), so the same
// sequence of applied steps draws the same rolls and choices everywhere, whoever the master
// client is; a master leaving during a bot's turn changes nothing for the bot. Nothing a bot does
// is sent. What comes from the room is applied strictly in the order the room delivered it, each
// event only when the table shows the seat it is for (a device still showing an earlier turn
// holds it until it gets there), so every device applies the same steps in the same order. A
// member leaving is ordered the same way: its seat is taken out when its turn comes, at the
// same step on every device, whether the news came early or late. Rolls are kept in the room's
// cache like moves, so a device that lost its connection replays even the rolls that moved nothing.

#include <deque>
#include <set>
#include <string>

#include "app/platform/engine/Component.h"
#include "app/platform/services/RoomService.h"

namespace contest {

class GameGUIController;
class LudoGameController;

class TableRoom : public engine::Component, public services::RoomListener {
 public:
  // An event that waits this long for its seat's turn is taken for a fault of its sender.
  static constexpr double kLongestWait = 120;

  static TableRoom* Instance();

  std::set<std::string> readIDS;      // board events applied (rolls, moves)
  std::set<std::string> turnReadIDS;  // turn events applied (turn ends, skipped turns)

  void SendRoll(int seat, int value);
  void SendMove(int seat, int pawn, int steps);
  void SendTurnEnd(int seat);
  void SendSkip(int seat);
  void SendFinished(const std::string& id);
  void SendChat(const std::string& phrase, int emoji);
  // The local player leaves the table's room for good.
  void LeaveTheRoom();
  // The room can be reached: what the local player does would reach the other devices.
  bool Reachable() const { return rooms_ == nullptr || rooms_->in_room(); }
  // Events received and not yet applied.
  std::size_t pending() const { return pending_.size(); }

  void on_event(int code, const boost::json::value& content, int sender) override;
  void on_player_left(const services::RoomPlayer& player) override;

 protected:
  void start() override;
  void update(double dt) override;
  void on_destroy() override;

 private:
  struct Pending {
    int code = 0;
    std::string text;  // a board event's text, a finisher's id or a departed member's name
    int seat = -1;     // a turn event's seat
    double waited = 0;
  };
  enum class Outcome { applied, dropped, waiting };
  static constexpr int kDeparture = -1;

  bool Raise(int code, const boost::json::value& content, bool cached);
  std::string NextId();
  bool Known(std::set<std::string>& ids, const std::string& id);
  void ReceiveBoard(int code, const boost::json::value& content);
  void ReceiveTurn(int code, const boost::json::value& content);
  void ReceiveChat(int code, const boost::json::value& content);
  Outcome Apply(const Pending& event);
  Outcome ApplyRoll(const Pending& event);
  Outcome ApplyMove(const Pending& event);
  Outcome ApplyTurn(const Pending& event);
  Outcome ApplyFinish(const Pending& event);
  // Seats whose member left, taken out when their turn comes.
  void TakeOutDeparted();
  bool ShowsTurnOf(int seat) const;

  services::RoomService* rooms_ = nullptr;
  std::deque<Pending> pending_;
  std::set<std::string> departed_;
};

}  // namespace contest
