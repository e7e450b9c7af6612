#pragma once
// The profile screens of the menu: the header above the menu (name, coins, level, picture), the
// player's own profile with the picture change, and another player's card, with their
// controllers, which are handed the session's values. All start hidden; the menu's panel switcher
// shows them.

#include "app/socket/session/SessionValues.h"

namespace engine {
class Node;
}
namespace offlineplay {
class ImagePicker;
class ProfileManager;
class SaveDataManager;
class UserProfiler;
}  // namespace offlineplay

namespace scenes {

struct ProfilePanels {
  engine::Node& header;  // "ProfilePanel"
  offlineplay::ProfileManager& profile;
  engine::Node& own;  // "MYProfilePanel"
  offlineplay::SaveDataManager& own_profile;
  offlineplay::ImagePicker& picker;
  engine::Node& card;  // "UserProfile"
  offlineplay::UserProfiler& card_profile;
  engine::Node& chooser;  // "PictureChooser"
};

ProfilePanels build_profile_panels(engine::Node& camera, offlineplay::SessionValues session);

}  // namespace scenes
