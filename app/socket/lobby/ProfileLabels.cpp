/*
 * Finds a profile screen's widgets by node name and fills them from a user's details. `under` does
 * the lookup once and returns the set of pointers, which Show then writes through. A screen may
 * lack some of the widgets: their pointers stay null and are skipped on writing, so screens with
 * different selections can share this code.
 */
#include "app/socket/lobby/ProfileLabels.h"

#include <string>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/socket/table/LudoRoundController.h"

namespace offlineplay {

namespace {

// Null both when no node has the name and when the node lacks a component of type W.
template <class W>
W* widget(const engine::Node& screen, const char* name) {
  engine::Node* node = screen.find(name);
  return node != nullptr ? node->get_component<W>() : nullptr;
}

void put(ui::Label* label, const std::string& text) {
  if (label != nullptr) label->text = text;
}

}  // namespace

// The pointers are not owned, so the result must not be used after the screen's widgets are gone.
ProfileLabels ProfileLabels::under(const engine::Node& screen) {
  ProfileLabels l;
  l.Username = widget<ui::Input>(screen, "Username");
  l.ID = widget<ui::Label>(screen, "ID");
  l.Points = widget<ui::Label>(screen, "Points");
  l.Level = widget<ui::Label>(screen, "Level");
  l.Online_played = widget<ui::Label>(screen, "Online_played");
  l.Online_won = widget<ui::Label>(screen, "Online_won");
  l.Friend_played = widget<ui::Label>(screen, "Friend_played");
  l.Friend_won = widget<ui::Label>(screen, "Friend_won");
  l.Tokenscaptured_mine = widget<ui::Label>(screen, "Tokenscaptured_mine");
  l.Tokenscaptured_opponents = widget<ui::Label>(screen, "Tokenscaptured_opponents");
  l.Winstreaks_current = widget<ui::Label>(screen, "Winstreaks_current");
  l.Winstreaks_best = widget<ui::Label>(screen, "Winstreaks_best");
  return l;
}

void ProfileLabels::Show(const UserDetail& user) const {
  if (Username != nullptr) Username->set_text(user.username, false);
  // An empty id blanks the label instead of leaving a bare "ID: " prefix.
  put(ID, user.userid.empty() ? std::string{} : "ID: " + user.userid);
  put(Points, LudoRoundController::thousands(user.points));
  ShowReferralCount(user.referral_count);
  put(Online_played, std::to_string(user.online_multiplayer.played));
  put(Online_won, std::to_string(user.online_multiplayer.won));
  put(Friend_played, std::to_string(user.friend_multiplayer.played));
  put(Friend_won, std::to_string(user.friend_multiplayer.won));
  put(Tokenscaptured_mine, std::to_string(user.tokens_captured.mine));
  put(Tokenscaptured_opponents, std::to_string(user.tokens_captured.opponents));
  put(Winstreaks_current, std::to_string(user.won_streaks.current));
  put(Winstreaks_best, std::to_string(user.won_streaks.best));
}

// The count is shown in the label named Level. Being separate from Show, it can be refreshed
// without touching the other labels.
void ProfileLabels::ShowReferralCount(int count) const { put(Level, std::to_string(count)); }

}  // namespace offlineplay
