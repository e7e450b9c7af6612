#pragma once
// The builders of the menu's panels, one file each. Each makes its panel hidden under the camera,
// attaches its controller, binds its own buttons and enters it in the panel switcher; the menu's
// builder then links the panels that drive each other.

#include <functional>
#include <string>

namespace engine {
class Node;
}
namespace offlineplay {
class ContestManager;
class FriendsManager;
class HomeManager;
class LanguageController;
class MultiplayerModeSettings;
class PlayWithFriendsManager;
class PrivateJoinManager;
class ReferralCodeManager;
class SearchUserManager;
class SettingController;
class SettingController2;
class ShareCodeManager;
class SpinController;
class StoreManager;
}  // namespace offlineplay

namespace scenes {

struct MenuParts;

offlineplay::HomeManager& build_home_panel(MenuParts& parts);
offlineplay::MultiplayerModeSettings& build_game_settings_panel(MenuParts& parts);
offlineplay::SearchUserManager& build_search_panel(MenuParts& parts);
offlineplay::PlayWithFriendsManager& build_private_room_panel(MenuParts& parts);
offlineplay::PrivateJoinManager& build_join_room_panel(MenuParts& parts, offlineplay::PlayWithFriendsManager& friends);
offlineplay::ShareCodeManager& build_share_code_panel(MenuParts& parts, offlineplay::PlayWithFriendsManager& friends);
offlineplay::ContestManager& build_rank_panel(MenuParts& parts);
offlineplay::SpinController& build_spin_panel(MenuParts& parts);
offlineplay::ReferralCodeManager& build_referral_panel(MenuParts& parts);
offlineplay::StoreManager& build_store_panel(MenuParts& parts);
offlineplay::SettingController& build_settings_panel(MenuParts& parts);
offlineplay::LanguageController& build_language_panel(MenuParts& parts);
offlineplay::SettingController2& build_quick_settings_panel(MenuParts& parts);
offlineplay::FriendsManager& build_friend_list_panel(MenuParts& parts);
engine::Node& build_rules_panel(MenuParts& parts);
// A page of text with a close control that returns to the settings (about, privacy, rating).
engine::Node& build_info_panel(MenuParts& parts, const std::string& name, const std::string& title,
                               const std::string& text, std::function<void()> close);

}  // namespace scenes
