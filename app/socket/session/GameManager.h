#pragma once
// The socket-table line's session object: the signed-in player, the lobby's choices for the next
// table, lifetime counters and device settings. The first one made in a run lives for the whole
// run (kept across scenes); a later copy destroys itself at once.

#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/socket/session/SessionTypes.h"

namespace offlineplay {

class GameManager : public engine::Component {
 public:
  // The live session object of the running app, or null before the first scene made one.
  static GameManager* Instance();

  std::string AvatarImage;  // picture name shown when no avatar address is known
  std::string AvatarURL;
  std::string UserName;
  std::string UserID;
  int Points = 0;
  std::string Referral_code;
  int Referral_count = 0;
  int Level = 0;
  std::string GameVersion = "1.2";
  HistoryPlay Online_Multiplayer;
  HistoryPlay Friend_Multiplayer;
  HistoryToken TokensCaptued;
  HistoryWonStreaks WonStreaks;
  bool isLogin = false;
  bool IwannaGoogleLogin = false;
  bool IwannaFacebookLogin = false;
  bool Online_Bot_Mode = false;
  LOGIN_MODE _Login_Mode = LOGIN_MODE::guest;
  WIFI _Wifi = WIFI::offline;
  GameMode _GameMode = GameMode::classic;
  GamePlayType _GamePlayType = GamePlayType::two;
  PlayerType _PlayerType = PlayerType::blue;
  std::vector<int> playerColors{1, 2, 3, 4, 5, 6};
  std::vector<std::string> playerNames{"Player1", "Player2", "Player3", "Player4", "Player5", "Player6"};
  int RoomID = 0;
  std::string PrivateRoomId;
  int RoomStakeMoney = 0;
  int RoomWinMoney = 0;
  bool isCreateRoom = false;
  std::vector<UserInfo> Users;
  bool wheelSpin = false;
  // Sounds and vibration on for a new install, until the player's settings file says otherwise.
  Setting settingData{.music = true, .sound = true, .vibration = true, .notification = true};

  // Vibrates the device once when the player allows vibration.
  void Vibrating();
  // Replaces "setting.json" in the data folder with settingData, indented.
  void WriteSettingData();
  // Reads "setting.json" into settingData. Empty text (or null) gives all-false settings; a
  // missing or unreadable file, or one that is not a settings object, keeps the settings in force.
  void ReadSettingData();

  static constexpr const char* kSettingFile = "setting.json";
  static constexpr const char* kExitPanelPath = "UI Root/Camera/ExitPanel";

 protected:
  void awake() override;
  void update(double dt) override;
  void on_destroy() override;
};

}  // namespace offlineplay
