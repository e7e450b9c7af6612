/*
 * Collects the outcome of each game and turns it into the final text. addEnd() and addFailure()
 * gather lines game by game, the setters supply the totals, and text() prints the figures first,
 * then the disagreements and failures in full.
 */
#include "tools/ludo-bots/LoadReport.h"

#include <fmt/format.h>

namespace bots {

void LoadReport::addEnd(const GameEnd& end) {
  ++finished_;
  turns_ += static_cast<std::uint64_t>(end.turns);
  // The first device is the reference, so a single device compares nothing. One that differs in
  // both board and ranking adds two lines, and the printed count is of lines, not games.
  for (std::size_t i = 1; i < end.devices.size(); ++i) {
    const std::string where = fmt::format("game {} round {}: {} and {}", end.game, end.round, end.devices[i],
                                          end.devices.front());
    if (end.boards.at(i) != end.boards.front()) disagreements_.push_back(where + " show different boards");
    if (end.rankings.at(i) != end.rankings.front()) disagreements_.push_back(where + " show different rankings");
  }
}

void LoadReport::addFailure(int game, int round, const std::string& why) {
  failures_.push_back(fmt::format("game {} round {}: {}", game, round, why));
}

std::string LoadReport::text() const {
  std::string text;
  text += fmt::format("games finished: {} of {}\n", finished_, planned_);
  text += fmt::format("turns: {}\n", turns_);
  text += fmt::format("messages sent: {}\n", traffic_.sent);
  text += fmt::format("messages received: {}\n", traffic_.received);
  text += fmt::format("refusals: {}\n", traffic_.refusals);
  text += fmt::format("connection drops: {}\n", traffic_.drops);
  text += fmt::format("disagreements: {}\n", disagreements_.size());
  text += fmt::format("wall time: {:.1f} s\n", wallSeconds_);
  // A wall time of 0 prints 0.0 instead of dividing by it; 600 frames in 2.5 s print 240.0.
  text += fmt::format("frames: {} ({:.1f} a second)\n", frames_, wallSeconds_ > 0 ? frames_ / wallSeconds_ : 0.0);
  for (const auto& line : disagreements_) text += "disagreement: " + line + "\n";
  for (const auto& line : failures_) text += "unfinished: " + line + "\n";
  return text;
}

}  // namespace bots
