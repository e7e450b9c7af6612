#pragma once
// The socket-table line's session object: it owns the session's values for the whole run (the
// signed-in player's account, the lobby's choices for the next table, the device settings) and
// hands them to the screens when a scene is built. The first one made in a run lives for the
// whole run (kept across scenes); a later copy destroys itself at once.

#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/socket/session/DeviceSettings.h"
#include "app/socket/session/PlayerAccount.h"
#include "app/socket/session/SessionTypes.h"
#include "app/socket/session/SessionValues.h"
#include "app/socket/session/TableChoice.h"

namespace offlineplay {

class GameManager : public engine::Component {
 public:
  // The live session object of the running app, or null before the first scene made one.
  static GameManager* Instance();
  // Adds a session object to the scene being built and returns the run's live one: the earlier
  // session when there is one (the new copy stands down), otherwise the new one.
  static GameManager& AddToScene(engine::App& app);

  PlayerAccount account;
  TableChoice table;
  DeviceSettings settings;
  std::string GameVersion = "1.2";

  SessionValues values() { return {account, table, settings}; }

  // The session's fields by the names the table and the lobby's messages use, each a view of the
  // value above that owns it.
  std::string& AvatarImage = account.avatar_image;
  std::string& AvatarURL = account.avatar_url;
  std::string& UserName = account.name;
  std::string& UserID = account.id;
  int& Points = account.points;
  std::string& Referral_code = account.referral_code;
  int& Referral_count = account.referral_count;
  int& Level = account.level;
  HistoryPlay& Online_Multiplayer = account.statistics.online;
  HistoryPlay& Friend_Multiplayer = account.statistics.friends;
  HistoryToken& TokensCaptued = account.statistics.tokens_captured;
  HistoryWonStreaks& WonStreaks = account.statistics.won_streaks;
  bool& isLogin = account.signed_in;
  bool& IwannaGoogleLogin = account.switch_to_google;
  bool& IwannaFacebookLogin = account.switch_to_facebook;
  bool& Online_Bot_Mode = table.computer_opponents;
  LOGIN_MODE& _Login_Mode = account.route;
  WIFI& _Wifi = table.mode;
  GameMode& _GameMode = table.variant;
  GamePlayType& _GamePlayType = table.seats;
  PlayerType& _PlayerType = table.colour;
  std::vector<int>& playerColors = table.colours;
  std::vector<std::string>& playerNames = table.names;
  int& RoomID = table.room_id;
  std::string& PrivateRoomId = table.private_room_code;
  bool& isCreateRoom = table.created_room;
  std::vector<UserInfo>& Users = table.members;
  bool& wheelSpin = account.spin_due;
  Setting& settingData = settings.switches;
  // Stake and prize follow the table's stake step; they are changed through table.stake.
  int RoomStakeMoney() const { return table.stake.stake(); }
  int RoomWinMoney() const { return table.stake.prize(); }

  // Vibrates the device once when the player allows vibration.
  void Vibrating();
  // Replaces "setting.json" in the data folder with settingData, indented.
  void WriteSettingData();
  // Reads "setting.json" into settingData (and the stored language into the settings). Empty
  // text (or null) gives all-false settings; a missing or unreadable file, or one that is not a
  // settings object, keeps the settings in force.
  void ReadSettingData();

  // The back key shows the panel here, unless it is a window of a back-key stack: such a scene
  // closes its open windows first and shows the panel itself.
  static constexpr const char* kExitPanelPath = "UI Root/Camera/ExitPanel";

 protected:
  void awake() override;
  void update(double dt) override;
  void on_destroy() override;
};

}  // namespace offlineplay
