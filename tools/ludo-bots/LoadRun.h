#pragma once
// One run of ludo-bots: signs every device in, groups them into rooms, plays every group's
// games to the end on the frame loop at the run's pace, and reports.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "tools/ludo-bots/BotsSettings.h"
#include "tools/ludo-bots/Fleet.h"
#include "tools/ludo-bots/LoadReport.h"

namespace bots {

class LoadRun {
 public:
  // The devices' data folders go below `folder`.
  LoadRun(BotsSettings settings, std::filesystem::path folder);

  LoadReport run();

 private:
  enum class Stage { playing, leaving, done };
  struct Group {
    int game = 0;
    int round = 0;
    std::vector<std::size_t> members;
    Stage stage = Stage::playing;
  };

  // Meets the group's room and opens its tables; a failure ends the group.
  void startRound(Group& group);
  // Moves the group on after this frame: records an end, leaves, starts the next round.
  void advance(Group& group);
  GameEnd endOf(const Group& group) const;
  RoomTerms termsOf(const Group& group) const;
  Traffic traffic() const;

  BotsSettings settings_;
  Fleet fleet_;
  LoadReport report_;
  std::vector<Group> groups_;
};

}  // namespace bots
