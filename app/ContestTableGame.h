#pragma once
// One whole contest game played through the real "GameScene" on a headless device, every seat
// a bot, at full speed on the virtual clock.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/Result.h"
#include "rules/contest/GameState.h"

namespace app {

struct ContestGameConfig {
  rules::contest::Variant variant = rules::contest::Variant::classic;
  int seats = 4;
  std::uint64_t seed = 0;
  double frameSeconds = 0.1;       // virtual time of one frame
  std::uint32_t maxTurns = 20000;  // rolls after which an unfinished game counts as stuck
};

struct ContestGameResult {
  bool finished = false;    // the end window showed within maxTurns
  std::vector<int> finishing;
  std::uint32_t turns = 0;  // rolls made
  std::uint64_t hash = 0;   // of the final rules state
};

// Plays one game on a fresh device whose data folder is `folder`. Errors on a seat count other
// than 2 or 4 or a frame time that is not positive.
ludo::Result<ContestGameResult> play_contest_game(const ContestGameConfig& config, const std::filesystem::path& folder);

}  // namespace app
