/*
 * Builds the screen shown while opponents are searched for: captions, timer, coin pictures, a
 * looping sound and six slots. The first slot shows a photo and a name from the start. The other
 * five start hidden and hold a reel of pictures under a photo that is hidden as well. The search
 * controller receives the slots and the reels as two lists, whose order ties them together.
 */
#include <fmt/format.h>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ScrollView.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/EdgeFade.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/SearchUserManager.h"
#include "app/socket/table/ImageDownload.h"

namespace scenes {
namespace {

// Has to keep at least one entry if a name is to be drawn from it.
const std::vector<std::string> kComputerNames = {
    "Aarav", "Bella", "Chen", "Dario", "Elif", "Farah", "Gus", "Hana", "Ivo", "Jala", "Kemal",
    "Lina", "Milo", "Nadia", "Omar", "Pia", "Quinn", "Rosa", "Sami", "Tara", "Umar", "Vera"};
constexpr engine::Vec2 kPicture{120, 120};
// The slot is 170 by 200, so the window is 10 smaller each way.
constexpr engine::Vec2 kWindow{160, 190};  // inside the slot's edge
constexpr float kSlotsScale = 0.86f;

}  // namespace

offlineplay::SearchUserManager& build_search_panel(MenuParts& parts) {
  auto& session = parts.session;
  // The back key is tied to the "Back" icon button added at the end, which calls Exit.
  auto& panel = add_panel(parts, "SearchPanel", {720, 1280}, PanelKind::Window, "Back");
  auto& search = panel.add_component<offlineplay::SearchUserManager>(session.table, session.account, session.settings);
  search.Roommanager = &parts.lobby;
  parts.menu.SearchPanel = &panel;
  // The caption keeps clear of the back button in the top left corner.
  search.GameDetals = &add_label(panel, "GameDetails", "", {40, 560}, 32, {520, 60});
  search.Timer = &add_label(panel, "Timer", "00:40", {0, 480}, 44);
  search.WaitLabel = &add_label(panel, "WaitLabel", "Searching for player...", {0, -520}, 32);
  search.VS = &panel.add_child("VS");
  search.VS->add_component<ui::Sprite>("vs").size = {140, 140};
  search.CoinBox = &panel.add_child("CoinBox");
  search.CoinBox->add_component<ui::Sprite>("coin_box").size = {160, 160};
  search.CoinBox->set_active(false);
  search.Coin = &panel.add_child("Coin");
  search.Coin->add_component<ui::Sprite>("coin").size = {48, 48};
  search.Coin->set_active(false);
  auto& sound = panel.add_child("SearchSound").add_component<ui::AudioSource>();
  sound.clip = "search";
  sound.loop = true;
  search.audiosource = &sound;
  search.randomNames = kComputerNames;

  // The search places its slots for a wider screen; drawn a little smaller, the outer ones
  // stay on this one.
  auto& slots = panel.add_child("Slots");
  // Scaling the parent shrinks the slots together with the distances between them, so the
  // controller's positions need no change. A slot 170 wide is drawn about 146 wide.
  slots.set_scale({kSlotsScale, kSlotsScale});
  for (int slot = 0; slot < 6; ++slot) {
    auto& seat = slots.add_child(fmt::format("Slot{}", slot));
    seat.add_component<ui::Sprite>("slot").size = {170, 200};
    if (slot > 0) {
      // The reel spins under the slot's window, drawn below the photo that ends its search.
      const std::string name = std::to_string(slot + 1);
      auto& window = seat.add_component<ui::ScrollView>();
      // The path names a child that is added only below, so the reel must be given this same name.
      // Slot 1 holds reel "2", and slot 5 holds reel "6".
      window.content_path = name;
      window.set_viewport_size(kWindow);
      seat.add_component<EdgeFade>();  // faces thin away at the window's edges rather than show cut
      auto& reel = seat.add_child(name);
      auto& grid = reel.add_component<ui::Grid>();
      // The reel's cells, its template and the final photo share one size, so the photo matches
      // the pictures that spun before it.
      grid.cell_size = kPicture;
      reel.add_child("Template").add_component<ui::Sprite>("10").size = kPicture;
      // Slot 0 has no reel, so this list is one shorter than players and shifted by one: the reel
      // of players[3] is avatar_List[2].
      search.avatar_List.push_back(&reel);
    }
    add_label(seat, "username", "", {0, -78}, 26, {156, 34});
    auto& photo = seat.add_child("userphoto");
    photo.add_component<ui::Sprite>("Avatar1").size = kPicture;
    photo.add_component<offlineplay::ImageDownload>().pixelPerfect = false;
    search.players.push_back(&seat);
    // The first slot stays visible. In the others the name and photo are hidden separately from
    // the slot, so that activating a slot shows its spinning reel without them.
    if (slot == 0) continue;
    photo.set_active(false);
    seat.find("username")->set_active(false);
    seat.set_active(false);
  }
  add_icon_button(panel, "Back", kIconBack, {-300, 560}).on_click.add([&search] { search.Exit(); });
  return search;
}

}  // namespace scenes
