#pragma once
// The outcome of a run: games finished, turns, traffic, errors, and the games whose devices
// disagree about the board or the ranking at the end.

#include <cstdint>
#include <string>
#include <vector>

namespace bots {

// What every device of one game showed at its end, in the game's device order.
struct GameEnd {
  int game = 0;
  int round = 0;
  std::vector<std::string> devices;
  std::vector<std::string> boards;
  std::vector<std::vector<std::string>> rankings;
  int turns = 0;
};

struct Traffic {
  std::uint64_t sent = 0;
  std::uint64_t received = 0;
  std::uint64_t refusals = 0;
  std::uint64_t drops = 0;
};

class LoadReport {
 public:
  explicit LoadReport(int gamesPlanned) : planned_(gamesPlanned) {}

  // A game that ended on all its devices; a device whose board or ranking differs from the
  // first device's is a disagreement.
  void addEnd(const GameEnd& end);
  // A game that could not start or finish, and why.
  void addFailure(int game, int round, const std::string& why);
  void setTraffic(Traffic traffic) { traffic_ = traffic; }
  void setTiming(double wallSeconds, std::uint64_t frames) {
    wallSeconds_ = wallSeconds;
    frames_ = frames;
  }

  int finished() const { return finished_; }
  int disagreements() const { return static_cast<int>(disagreements_.size()); }
  // Every planned game finished and every game's devices agree.
  bool ok() const { return finished_ == planned_ && disagreements_.empty(); }
  // The summary printed at the end of a run, one "name: value" per line.
  std::string text() const;

 private:
  int planned_;
  int finished_ = 0;
  std::uint64_t turns_ = 0;
  Traffic traffic_;
  double wallSeconds_ = 0;
  std::uint64_t frames_ = 0;
  std::vector<std::string> disagreements_;
  std::vector<std::string> failures_;
};

}  // namespace bots
