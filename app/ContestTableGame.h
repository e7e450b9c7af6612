#pragma once
// One whole contest game played through the real "GameScene" on a headless device, every seat
// a bot, at full speed on the virtual clock.

#include <cstdint>
#include <filesystem>

#include "app/TableGame.h"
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

// Plays one game on a fresh device whose data folder is `folder`; finished once the end window
// showed, the ranking the finishing order. Errors on a seat count other
// than 2 or 4 or a frame time that is not positive.
ludo::Result<TableGameResult> play_contest_game(const ContestGameConfig& config, const std::filesystem::path& folder);

}  // namespace app
