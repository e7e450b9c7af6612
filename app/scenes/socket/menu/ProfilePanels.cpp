/*
 * Builds the menu header, the player's own profile, another player's card and the picture chooser,
 * all hidden, and returns them with their controllers. The header comes first because its picture
 * is one of the two views handed to the image picker. The picker in turn comes before the chooser,
 * whose buttons report to it, and is then given a launch function that shows the chooser. The
 * session's values reach the controllers through their constructors.
 */
#include "app/scenes/socket/menu/ProfilePanels.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ParticleEffect.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/PopupBackdrop.h"
#include "app/scenes/socket/ProfileFigures.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/ImagePicker.h"
#include "app/socket/lobby/ProfileManager.h"
#include "app/socket/lobby/SaveDataManager.h"
#include "app/socket/lobby/UserProfiler.h"
#include "app/socket/session/PlayerAccount.h"
#include "app/socket/table/ImageDownload.h"

namespace scenes {

namespace {

// A simpler relative of add_panel: it adds no pop-up motion and does not enter the screen in the
// back key's window stack. The depth goes to the backdrop, so a screen meant to cover another
// needs a larger one.
engine::Node& add_screen(engine::Node& parent, const char* name, engine::Vec2 size, int depth = kPopupDepth) {
  auto& node = parent.add_child(name);
  node.add_component<ui::Sprite>("panel").size = size;
  add_backdrop(node, depth);
  node.set_active(false);
  return node;
}

// Returns the sprite, not the node; a caller that needs the node finds it again under the same
// name.
ui::Sprite& add_photo(engine::Node& parent, const char* name, engine::Vec2 position, float side) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  auto& sprite = node.add_component<ui::Sprite>("Avatar1");
  sprite.size = {side, side};
  return sprite;
}

// The labels of a profile screen, named as ProfileLabels finds them.
void add_profile_labels(engine::Node& screen) {
  add_input(screen, "Username", "", {0, 280});
  add_profile_figures(screen, 210);
}

// Hands back two things: the controller as the result, and the header's picture through
// header_photo, which the caller later gives to the image picker.
offlineplay::ProfileManager& build_header(engine::Node& header_panel, offlineplay::SessionValues session,
                                          ui::Sprite*& header_photo) {
  auto& profile = header_panel.add_component<offlineplay::ProfileManager>(session.account, session.table, session.settings);
  auto& header = header_panel.add_child("Header");
  header.set_position({0, 580});
  add_label(header, "UserName", "", {-150, 0}, 32, {180, 50});
  auto& coins = header.add_child("Coins");
  coins.set_position({40, 0});
  add_label(coins, "Value", "0", {0, 0}, 32, {140, 50});
  // The button is looked up at tap time because it does not exist yet when the handler is written.
  // The result is dereferenced unchecked, so the name in the handler must stay the same as the
  // button's.
  add_action(coins, "PlusCoinButton", "+", {110, 0}, [&profile, &coins] { profile.OnClick_Store(*coins.find("PlusCoinButton")); }, {60, 60});
  auto& level = header.add_child("Level");
  level.set_position({275, 0});
  add_label(level, "Value", "Level 0", {0, 0}, 28, {120, 40});
  header_photo = &add_photo(header, "Photo", {-300, 0}, 90);
  // The loader goes on the node that add_photo has just made, so the lookup finds it.
  auto& loader = header.find("Photo")->add_component<offlineplay::ImageDownload>();
  loader.ut = header_photo;
  profile.photo1 = &loader;
  auto& effect = header.add_child("CoinEffect");
  effect.add_component<ui::ParticleEffect>("coins", 1.0);
  effect.set_active(false);
  profile.coin_effect = &effect;
  return profile;
}

// The app's own pictures to choose from, for a device without a picture picker of its own.
engine::Node& build_picture_chooser(engine::Node& camera, offlineplay::ImagePicker& picker) {
  constexpr int kChoices = 8;
  constexpr float kCell = 140;
  auto& chooser = add_screen(camera, "PictureChooser", {640, 520}, kPopupDepth * 2);  // over the profile
  add_label(chooser, "Title", "Choose a picture", {0, 200}, 40, {480, 56});
  for (int i = 0; i < kChoices; ++i) {
    const std::string picture = "Avatar" + std::to_string(i + 1);
    // Lays the choices out in two rows of four, centred on the middle. For i = 5 the column is 1,
    // so x is (1 - 1.5) * 140 = -70 and y is -80, and the picture is "Avatar6".
    const engine::Vec2 at{(static_cast<float>(i % 4) - 1.5f) * kCell, i < 4 ? 60.0f : -80.0f};
    auto& choice = chooser.add_child(picture);
    choice.set_position(at);
    choice.add_component<ui::Sprite>(picture).size = {120, 120};
    // The name is captured by value because the loop's string is gone by the time of a tap; the
    // picker and the chooser live on in the node tree.
    choice.add_component<ui::Button>().on_click.add([&picker, &chooser, picture] {
      picker.ChooseBuiltIn(picture);
      chooser.set_active(false);
    });
  }
  add_close(chooser, {270, 210}, [&chooser] { chooser.set_active(false); });
  return chooser;
}

}  // namespace

ProfilePanels build_profile_panels(engine::Node& camera, offlineplay::SessionValues session) {
  auto& header_panel = camera.add_child("ProfilePanel");
  header_panel.set_active(false);
  // Filled in by build_header, and so not to be read before that call.
  ui::Sprite* header_photo = nullptr;
  auto& profile = build_header(header_panel, session, header_photo);

  auto& own = add_screen(camera, "MYProfilePanel", {680, 900});
  add_profile_labels(own);
  auto& own_profile = own.add_component<offlineplay::SaveDataManager>(session.account);
  auto& own_photo = add_photo(own, "Photo", {0, 380}, 120);
  auto& own_loader = own.find("Photo")->add_component<offlineplay::ImageDownload>();
  own_loader.ut = &own_photo;
  // The header's loader is photo1 and this one photo2, so the profile controller reaches both
  // pictures of the player.
  profile.photo2 = &own_loader;
  auto& picker = own.add_component<offlineplay::ImagePicker>(session.account);
  // Both views show the same player: the large picture on this screen and the small one in the
  // header.
  picker.view1 = &own_photo;
  picker.view2 = header_photo;
  auto& chooser = build_picture_chooser(camera, picker);
  // A platform picker, where there is one, replaces the app's own pictures.
  picker.launch_picker = [&chooser] { chooser.set_active(true); };
  add_action(own, "ChangePhoto", "Change picture", {0, -300}, [&picker] { picker.PUTImage(); }, {320, 80});
  add_action(own, "Close", "Close", {0, -400}, [&own_profile] { own_profile.OnClose(); });

  auto& card = add_screen(camera, "UserProfile", {680, 900});
  add_profile_labels(card);
  add_photo(card, "Photo", {0, 380}, 120);
  auto& card_profile = card.add_component<offlineplay::UserProfiler>();
  add_action(card, "Close", "Close", {0, -400}, [&card_profile] { card_profile.OnExit(); });
  // The order follows the fields of ProfilePanels. Four of the eight are plain nodes, so swapping
  // two of those would still compile and hand out the wrong screen.
  return {header_panel, profile, own, own_profile, picker, card, card_profile, chooser};
}

}  // namespace scenes
