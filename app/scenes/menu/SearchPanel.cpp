/*
 * Builds the opponent-search popup and hands its parts to the SearchUserManager on the same panel
 * through public pointers and lists. The manager is linked both ways: it gets the lobby, and the
 * menu gets the panel. Six seats are made, of which only the first starts visible; the others also
 * carry a reel of pictures. The builder sets the starting state only and leaves running the search
 * to the manager.
 */
#include <fmt/format.h>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/menu/MenuPanels.h"
#include "app/scenes/menu/MenuParts.h"
#include "app/scenes/menu/MenuWidgets.h"
#include "app/socket_lobby/MenuManager.h"
#include "app/socket_lobby/SearchUserManager.h"
#include "app/socket_table/ImageDownload.h"

namespace scenes {
namespace {

const std::vector<std::string> kComputerNames = {
    "Aarav", "Bella", "Chen", "Dario", "Elif", "Farah", "Gus", "Hana", "Ivo", "Jala", "Kemal",
    "Lina", "Milo", "Nadia", "Omar", "Pia", "Quinn", "Rosa", "Sami", "Tara", "Umar", "Vera"};
// Shared by the photos, the reel's cells and its template, so a reel picture has exactly the size
// of the photo it stands in for.
constexpr engine::Vec2 kPicture{120, 120};

}  // namespace

offlineplay::SearchUserManager& build_search_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "SearchPanel", {720, 1280}, PanelKind::Popup);
  auto& search = panel.add_component<offlineplay::SearchUserManager>();
  search.Roommanager = &parts.lobby;
  parts.menu.SearchPanel = &panel;
  search.GameDetals = &add_label(panel, "GameDetails", "", {0, 560}, 32);
  search.Timer = &add_label(panel, "Timer", "00:40", {0, 480}, 44);
  search.WaitLabel = &add_label(panel, "WaitLabel", "Searching for player...", {0, -520}, 32);
  search.VS = &panel.add_child("VS");
  search.VS->add_component<ui::Sprite>("vs").size = {140, 140};
  search.CoinBox = &panel.add_child("CoinBox");
  search.CoinBox->add_component<ui::Sprite>("coin_box").size = {160, 160};
  // The coin box and the coin start hidden, unlike the VS picture.
  search.CoinBox->set_active(false);
  search.Coin = &panel.add_child("Coin");
  search.Coin->add_component<ui::Sprite>("coin").size = {48, 48};
  search.Coin->set_active(false);
  auto& sound = panel.add_child("SearchSound").add_component<ui::AudioSource>();
  sound.clip = "search";
  sound.loop = true;
  search.audiosource = &sound;
  search.randomNames = kComputerNames;

  for (int slot = 0; slot < 6; ++slot) {
    auto& seat = panel.add_child(fmt::format("Slot{}", slot));
    seat.add_component<ui::Sprite>("slot").size = {170, 200};
    add_label(seat, "username", "", {0, -120}, 28);
    auto& photo = seat.add_child("userphoto");
    photo.add_component<ui::Sprite>("Avatar1").size = kPicture;
    photo.add_component<offlineplay::ImageDownload>().pixelPerfect = false;
    // Pushed for every slot before the early continue below, so players[slot] is the seat of that
    // slot.
    search.players.push_back(&seat);
    // Slot 0 keeps its photo and name visible and gets no reel, which makes avatar_List one
    // shorter than players: the reel of slot n is avatar_List[n - 1].
    if (slot == 0) continue;
    // Photo and name are switched off separately from the seat, so activating the seat alone shows
    // its reel without them.
    photo.set_active(false);
    seat.find("username")->set_active(false);
    seat.set_active(false);
    // Reels are named one above their slot: slot 1 holds "2" and slot 5 holds "6".
    auto& reel = seat.add_child(std::to_string(slot + 1));
    auto& grid = reel.add_component<ui::Grid>();
    grid.cell_size = kPicture;
    reel.add_child("Template").add_component<ui::Sprite>("10").size = kPicture;
    search.avatar_List.push_back(&reel);
  }
  add_action(panel, "Back", "Back", {-260, 560}, [&search] { search.Exit(); }, {150, 70});
  return search;
}

}  // namespace scenes
