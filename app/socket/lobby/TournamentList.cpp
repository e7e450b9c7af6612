/*
 * Rebuilds the tournament rows from the server's list on each push. Rows are made by the template
 * function and filled by child position, so the template's child order must match the indexes used
 * here. The row's place in the list is what identifies a tournament to its timer and to the room
 * manager when the player joins.
 */
#include "app/socket/lobby/TournamentList.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/SetTournamentTime.h"

namespace offlineplay {
namespace {

// A row with too few children, or a child without a label, is skipped.
void write(engine::Node& row, std::size_t child, const std::string& text) {
  if (child >= row.child_count()) return;
  if (auto* label = row.child(child).get_component_in_children<ui::Label>()) label->text = text;
}

}  // namespace

void TournamentList::Show(const std::vector<protocol::socket::Tournament>& rows) {
  if (TournamentInfoParent == nullptr) return;
  for (const auto& row : TournamentInfoParent->children()) row->destroy();
  if (rows.empty()) {
    if (NoTournamentsPanel != nullptr) NoTournamentsPanel->set_active(true);
    if (TournamentContainer != nullptr) TournamentContainer->set_active(false);
    return;
  }
  if (!TournamentInfo) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& tournament = rows[i];
    engine::Node& row = TournamentInfo(*TournamentInfoParent);
    row.set_scale(kRowScale);
    // The step is negative, so rows run downwards: the third sits at -351.84.
    row.set_position({0, static_cast<float>(i) * kRowStep});
    write(row, 5, std::to_string(tournament.time_limit) + " MIN");
    if (row.child_count() > 5) {
      if (auto* holder = row.child(5).get_component<SetTournamentTime>()) {
        // Minutes become seconds: a limit of 5 gives 300.
        holder->value = tournament.time_limit * 60;
        holder->listNo = static_cast<int>(i);
      }
    }
    write(row, 0, tournament.tournament_name);
    write(row, 1, std::to_string(tournament.tournament_price));
    write(row, 3, std::to_string(tournament.game_type) + "P");
    if (row.child_count() <= 4) continue;
    if (auto* join = row.child(4).get_component<ui::Button>()) {
      join->on_click.clear();
      // The index is captured by value, so each button keeps its own row's place after the loop
      // ends.
      join->on_click.add(liveness(), [this, i] {
        if (Roommanager != nullptr) Roommanager->StartTournament(static_cast<int>(i));
      });
    }
  }
}

}  // namespace offlineplay
