/*
 * Builds the whole lobby in one pass: the socket's root and the session, a "Menu" root with its
 * controllers, the panels under one camera, and the links between them. The controllers that the
 * panel builders return are gathered in Screens, through which link_lobby routes the hub's
 * callbacks. link_screens copies panel pointers out of the menu, and link_header carries prizes
 * and rewards to the profile header. Order matters: a link can only be made once the builders
 * above it have made both of its ends.
 */
#include "app/scenes/socket/MenuScene.h"

#include "app/platform/engine/App.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/contest/ContestMenu.h"
#include "app/scenes/contest/MatchScreenBuilder.h"
#include "app/scenes/socket/ExitPanelBuilder.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/scenes/shared/Toast.h"
#include "app/scenes/socket/menu/LoginPanels.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/scenes/socket/menu/ProfilePanels.h"
#include "app/socket/lobby/ContestManager.h"
#include "app/socket/lobby/HomeManager.h"
#include "app/socket/lobby/LanguageController.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/MultiplayerModeSettings.h"
#include "app/socket/lobby/PlayWithFriendsManager.h"
#include "app/socket/lobby/PrivateJoinManager.h"
#include "app/socket/lobby/ProfileManager.h"
#include "app/socket/lobby/ReferralCodeManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/SearchUserManager.h"
#include "app/socket/lobby/SettingController.h"
#include "app/socket/lobby/SettingController2.h"
#include "app/socket/lobby/SocialLoginManager.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/lobby/SpinController.h"
#include "app/socket/lobby/TournamentList.h"
#include "app/socket/lobby/needle.h"
#include "app/socket/session/GameManager.h"
#include "app/ui_support/WindowStack.h"

namespace scenes {
namespace {

using offlineplay::MenuManager;

// The menu reads the device settings each time it opens.
class MenuOpening : public engine::Component {
 public:
  // Keeps a reference, so the settings must outlive this component; build_menu passes the
  // session's own.
  explicit MenuOpening(offlineplay::DeviceSettings& settings) : settings_(settings) {}

 protected:
  // Reads straight into the session's settings, the same object build_menu hands to MenuManager.
  void awake() override { offlineplay::SettingsStore(app()).Read(settings_); }

 private:
  offlineplay::DeviceSettings& settings_;
};

// A bundle of references that owns nothing. The one instance is a local of build_menu and is gone
// when that returns, so a callback must capture the controllers themselves and not this struct.
struct Screens {
  offlineplay::MultiplayerModeSettings& gameSettings;
  offlineplay::SearchUserManager& search;
  offlineplay::PrivateJoinManager& join;
  offlineplay::ContestManager& ranks;
  offlineplay::SpinController& spin;
  offlineplay::ReferralCodeManager& referral;
  offlineplay::TournamentList& tournaments;
};

// The hub's results reach the screens they concern.
void link_lobby(offlineplay::RoomManager& lobby, MenuManager& menu, const Screens& s) {
  auto& screens = lobby.screens;
  // The panel is looked up in the menu when the callback runs, so a later change of
  // JoinRoomLobbyPanel is still followed.
  screens.show_room_code = [&menu] { MenuManager::Show(menu.JoinRoomLobbyPanel); };
  // The capture "&search = s.search" binds to the controller that s refers to. Capturing s by
  // reference would leave the callback dangling once build_menu returns. The other callbacks here
  // follow the same pattern.
  screens.find_player = [&search = s.search](int index, const offlineplay::FoundPlayer& member) {
    search.OnFindPlayer(index, member.name, member.photo, member.avatar);
  };
  screens.leave_player = [&search = s.search](int index) { search.OnLeavePlayer(index); };
  screens.room_complete = [&search = s.search] { search.RoomComplete(); };
  screens.private_join_started = [&join = s.join] { join.joinStart(); };
  screens.rank_list = [&ranks = s.ranks](const std::vector<protocol::socket::RankedUser>& users) { ranks.InitUI(users); };
  screens.spin = [&spin = s.spin](bool allowed, int hours, int minutes, int seconds) {
    spin.OnSpinAnswer(allowed, hours, minutes, seconds);
  };
  screens.referral_result = [&referral = s.referral](const std::string& result) { referral.SetResult(result); };
  screens.tournaments = [&list = s.tournaments](const std::vector<protocol::socket::Tournament>& rows) { list.Show(rows); };
}

// The spin wheel's prize and the referral reward count up on the profile header.
void link_header(offlineplay::ProfileManager& header, offlineplay::SpinController& spin,
                 offlineplay::ReferralCodeManager& referral) {
  // Without a needle on or below the wheel's node the link is skipped, and the header is not told
  // of prizes.
  if (auto* pointer = spin.node().get_component_in_children<offlineplay::needle>()) {
    pointer->prf = [&header](bool isAddCoins, int spincoins) {
      // Only these two fields are written; this callback does not itself start the count.
      header.isAddCoins = isAddCoins;
      header.spincoins = spincoins;
    };
  }
  // The arguments change places on the way: a callback of (100, 150) calls Counting(150, 100).
  referral.profileManage = [&header](int from, int to) { header.Counting(to, from); };
}

// The screens that hand over to each other.
void link_screens(MenuManager& menu, const Screens& s, offlineplay::PlayWithFriendsManager& friends) {
  // These are copies taken once. A panel assigned to the menu after this function has run does not
  // reach the screens, so the call must follow the panel builders.
  s.gameSettings.SearchPanel = menu.SearchPanel;
  s.search.MMS = &s.gameSettings;
  s.search.JoinRoomPanel = menu.JoinRoomPanel;
  s.search.CreateRoomPanel = menu.CreateRoomPanel;
  s.join.SearchPanel = menu.SearchPanel;
  friends.CreateRoomPanel = menu.CreateRoomPanel;
  friends.JoinRoomPanel = menu.JoinRoomPanel;
  friends.JoinRoomLobbyPanel = menu.JoinRoomLobbyPanel;
  friends.SearchPanel = menu.SearchPanel;
}

// Shown while the device has no network.
engine::Node& build_network_banner(engine::Node& camera) {
  auto& banner = camera.add_child("InternetPanel");
  banner.set_position({0, 600});
  banner.set_depth(90);
  banner.add_component<ui::Sprite>("banner").size = {720, 70};
  banner.add_child("Label").add_component<ui::Label>("No internet connection").font_size = 28;
  banner.set_active(false);
  return banner;
}

// Both public entry points end here; they differ only in the server settings, which go to the
// SocketManager alone.
void build_menu(engine::App& app, const offlineplay::ServerSettings& server) {
  app.create_root("SocketManager").add_component<offlineplay::SocketManager>(server);
  auto& session = offlineplay::GameManager::AddToScene(app);
  // One root holds the whole menu, so that its parts never outlive each other while it is torn down.
  auto& root = app.create_root("Menu");
  root.add_component<MenuOpening>(session.settings);
  auto& menu = root.add_component<MenuManager>(session.account, session.settings);
  auto& windows = root.add_component<ui_support::WindowStack>();
  auto& music = root.add_component<ui::AudioSource>();
  music.clip = "menu_music";
  music.loop = true;
  menu.music = &music;
  auto& lobby = root.add_child("RoomManager").add_component<offlineplay::RoomManager>(session.account, session.table);
  menu.Roommanager = &lobby;
  auto& camera = root.add_child("Camera");
  // The shared context of the panel builders: where to attach, whom to call, and the window stack
  // to register with.
  MenuParts parts{camera, menu, lobby, windows, session.values(), add_toast(camera)};

  build_home_panel(parts);
  auto& gameSettings = build_game_settings_panel(parts);
  auto& search = build_search_panel(parts);
  // Built before the join and share-code panels, since both take this controller as an argument.
  auto& friends = build_private_room_panel(parts);
  auto& join = build_join_room_panel(parts, friends);
  build_share_code_panel(parts, friends);
  auto& ranks = build_rank_panel(parts);
  auto& spin = build_spin_panel(parts);
  auto& referral = build_referral_panel(parts);
  build_store_panel(parts);
  auto& settings = build_settings_panel(parts);
  settings.LanguagePanel = &build_language_panel(parts).node();
  auto& quick = build_quick_settings_panel(parts);
  build_friend_list_panel(parts);
  build_rules_panel(parts);
  const auto login = build_login_panels(camera, session.account, session.GameVersion);
  menu.LoginPanel = &login.panel;
  make_window(windows, *login.social.phonenumberPanel);
  make_window(windows, *login.social.verificodePanel, "Back");
  const auto profile = build_profile_panels(camera, session.values());
  menu.ProfilePanel = &profile.header;
  menu.MYProfilePanel = &profile.own;
  make_window(windows, profile.own);
  make_window(windows, profile.card);
  make_window(windows, profile.chooser);
  link_header(profile.profile, spin, referral);

  // Relies on build_rank_panel having set WinnerListPanel with a TournamentList on it, because the
  // next line dereferences the result.
  auto* list = ranks.WinnerListPanel->get_component<offlineplay::TournamentList>();
  const Screens screens{gameSettings, search, join, ranks, spin, referral, *list};
  link_lobby(lobby, menu, screens);
  link_screens(menu, screens, friends);
  add_button(*menu.HomePanel, "QuickSettings", "Sound", {90, -565}, {160, 80}).on_click.add([&quick] {
    // The panel is activated before its slide plays. If it has no TweenPosition, the press changes
    // nothing.
    if (auto* slide = quick.node().get_component<engine::TweenPosition>()) {
      quick.node().set_active(true);
      slide->play_forward();
    }
  });
  // The hub holds the banner's address; the banner starts inactive and stays hidden until
  // something activates it.
  lobby.internetPanel = &build_network_banner(camera);
  build_match_screen(camera);
  build_exit_panel(camera, windows);
  build_contest_menu(camera);
}

}  // namespace

// The settings are moved into the closure, so the builder does not depend on the caller's object.
// The closure is not mutable, so each run starts from the same values.
engine::SceneManager::Builder menu_scene_builder(offlineplay::ServerSettings server) {
  return [server = std::move(server)](engine::App& app) { build_menu(app, server); };
}

void build_menu_scene(engine::App& app) { build_menu(app, offlineplay::ServerSettings{}); }

}  // namespace scenes
