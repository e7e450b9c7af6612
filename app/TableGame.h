#pragma once
// One whole local game played through the real table scene on a headless device, every seat
// on automatic play, at full speed on the virtual clock.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/socket/session/SessionTypes.h"
#include "common/Result.h"

namespace offlineplay {
class LudoRoundController;
}

namespace app {

struct TableGameConfig {
  int seats = 4;
  offlineplay::GameMode variant = offlineplay::GameMode::classic;
  std::uint64_t seed = 0;
  double frameSeconds = 0.1;       // virtual time of one frame
  std::uint32_t maxTurns = 20000;  // rolls after which an unfinished game counts as stuck
};

struct TableGameResult {
  bool finished = false;   // the end popup showed within maxTurns
  std::vector<int> ranking;
  std::uint32_t turns = 0; // rolls made
  std::uint64_t hash = 0;  // of the final rules state
  std::uint64_t frames = 0; // frames the device ran
};

// What the table shows of its game so far: ended once its end popup is up.
TableGameResult outcome_of(const offlineplay::LudoRoundController& table);

// Plays one game on a fresh device whose data folder is `folder`. Errors on a seat count
// outside 2-6 or a frame time that is not positive.
ludo::Result<TableGameResult> play_table_game(const TableGameConfig& config, const std::filesystem::path& folder);

}  // namespace app
