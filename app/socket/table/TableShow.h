#pragma once
// What the table's play announces, shown on the table's controllers: a turn lights its seat, a
// roll shows on the seat's die and starts its move check, a move walks its pawn (announced
// online when it is the player's own), and a position put in place stands every pawn where it
// is at once.

#include "app/socket/table/TablePlay.h"

namespace offlineplay {

class LudoRoundController;

class TableShow final : public TablePlayListener {
 public:
  explicit TableShow(LudoRoundController& table) : table_(table) {}

  void OnTurn(int seat) override;
  void OnRoll(const rules::socket::RollEvents& events) override;
  void OnMove(const PlayedMove& played) override;
  void OnHandBack(int reportedDie) override;
  void OnTurnDropped() override;
  void OnBoardPlaced() override;

 private:
  LudoRoundController& table_;
};

}  // namespace offlineplay
