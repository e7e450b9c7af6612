#pragma once
// A seat's frame: its name and photo, the red marks of its missed turns, its place badge and
// the crown of the winner, its chat bubble, and the marker of a seat that left.

#include <string>

#include "app/platform/engine/Component.h"

namespace contest {

class PlayerAvatarController : public engine::Component {
 public:
  static constexpr int kMarks = 3;
  static constexpr int kMedals = 3;
  static constexpr double kBubbleSeconds = 2.5;

  bool Active = true;
  bool finished = false;

  void ShowSeat(const std::string& name, const std::string& photo);
  // Marks 0 .. missed are red: `missed` is the seat's missed-turn count (-1 for none).
  void ShowMissed(int missed);
  void setPositionSprite(int place);
  void PlayerLeftRoom();
  // A phrase or an emoji picture in the seat's bubble for a moment.
  void ShowChat(const std::string& phrase, int emoji);

 private:
  engine::Sequence HideBubbleLater();
};

}  // namespace contest
