#pragma once
// One row of the ranking list: crown for the winner, avatar, name and prize.

#include <string>

namespace engine {
class Node;
}

namespace offlineplay {

class RankRow {
 public:
  // Adds an empty row for `rank` under `grid` with the children "crawn", "Avatar", "Username"
  // and "+balance"; returns it.
  static engine::Node& Build(engine::Node& grid, int rank);
  // Shows the crown on rank 1 only, the avatar picture, the name and "+" followed by the prize.
  static void Fill(engine::Node& row, int rank, const std::string& avatar, const std::string& name, int prize);
};

}  // namespace offlineplay
