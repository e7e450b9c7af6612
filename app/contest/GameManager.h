#pragma once
// The contest line's session values that outlive a table: what the menu chose for the next
// table (variant, seats, who sits where, whether the cloud is there), and the shared values the
// table's controllers read while it plays. One per app, kept across scenes.

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "app/contest/EventCounter.h"
#include "app/contest/MyGameType.h"
#include "app/platform/engine/Component.h"
#include "rules/contest/BotDelays.h"
#include "rules/contest/GameState.h"

namespace engine {
class App;
}

namespace contest {

class GameManager : public engine::Component {
 public:
  // The app's session object, made (kept across scenes) on first use.
  static GameManager& Of(engine::App& app);
  static GameManager* Instance();

  // The stored count of games left (and rating prompts shown): the table adds to it, the menu reads it.
  static constexpr char kGamesPlayed[] = "GamesPlayed";

  // The next table, as the menu or matchmaking left it.
  rules::contest::Variant mode = rules::contest::Variant::classic;
  int seatCount = 4;
  std::string selectColor;                  // the colour the local seat plays in ("red", "Blue", "yellow", "Green")
  std::string UserID = "local";
  std::string nameMy = "You";
  // While matching: one entry per opponent slot, empty for a free one. From the start of the
  // game: every seat in seat order, the master's first. Bots' ids contain "_BOT".
  std::vector<std::string> opponentsIDs;
  std::vector<std::string> opponentsNames;
  std::vector<std::string> opponentsActorIds;
  std::vector<std::string> opponentsAvatarsIndex;  // built-in avatar codes or picture links
  std::vector<std::string> opponentsAvatars;       // the pictures shown
  int firstPlayerInGame = 0;
  int requiredPlayers = 2;
  bool offline = false;                     // opened without the cloud services
  bool roomOwner = true;                    // this device is the room's master client

  // Matchmaking.
  MyGameType type = MyGameType::FourPlayer;
  double payoutCoins = 0;                   // the stake
  int currentPlayersCount = 0;
  bool gameSceneStarted = false;
  std::string RoomID;
  std::string privateRoomID;
  bool JoinedByID = false;
  std::string playerActorId;
  std::string invitationID;
  std::vector<std::pair<std::string, std::string>> friendsStatuses;  // [user id, status]
  std::string NAME;                         // the last bot name drawn
  int index = 0;                            // slot and id of the last member who joined
  std::string newplayer;
  std::uint64_t tableSeed = 0;              // the bots' generator; the same on every device
  rules::contest::BotDelays botDelays;

  // The signed-in player, as the backend's user record gives it.
  std::string BaseUrl;       // "<scheme>://<host>/admin/index.php?": every route follows it
  std::string facebookIDMy;  // the user id again, for the room screens
  std::string avatarMyUrl;   // avatar key or picture address as the backend keeps it
  std::string avatarIndex = "0";  // the local player's avatar code, from the last login or restore
  std::string avatarMy;      // the picture shown: a built-in avatar's name or a downloaded address
  std::string emaill;
  std::string mobile;
  std::string referal;
  std::string address;
  std::string city;
  std::string state;
  std::string pin_code;
  std::string Balance;       // the wallet balance as the backend writes it
  double totalBalance = 0;
  std::string verify_mail;
  std::string pan_status;
  std::string bank_status;
  std::string key;           // "login" once a login succeeded
  bool inviteFriendActivated = false;
  int tableNumber = 0;

  // Hands the signed-in player on: to the cloud sign-in when the device reaches a room service,
  // otherwise straight to the menu.
  void CloudLogin(const std::string& sessionToken);
  // The wallet balance as a whole number (0 when the backend's text is not a number).
  long long WholeBalance() const;
  // A player came through the login scene (or a restored session).
  bool SignedIn() const { return UserID != "local"; }
  // Forgets the signed-in player (sign-out and user switch).
  void ForgetPlayer();

  // Shared by the table's controllers while it plays.
  float playerTime = 20;
  bool needToKillOpponentToEnterHome = false;
  bool yes = false;        // the clocks run
  bool diceShot = false;   // the local player has moved during this turn
  bool isMyTurn = false;
  int myPlayerIndex = 0;
  int readyPlayersCount = 1;
  EventCounter eventCounter;

  // A computer table: the local player and `seats` - 1 bots named "CPU".
  void SetUpComputerTable(rules::contest::Variant variant, int seats, std::uint64_t seed);
  // A table of bots only, the local player watching: for whole simulated games.
  void SetUpBotsOnlyTable(rules::contest::Variant variant, int seats, std::uint64_t seed);
  // Opens "GameScene" against the computer: online with the cloud services, or offline without.
  void PlayComputer(rules::contest::Variant variant, int seats);
  void playOffline();
  // Clears what one table left behind; the menu's choices stay.
  void resetAllData();
  // Between games, as when the table is left for a sign-out: the room-owner flags (here and the
  // cloud manager's), the per-game values and the event counter's per-game flags.
  void ResetALLData();
  // The opponent slot lists anew, three free slots each.
  void ResetOpponentSlots();

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  void SetUpTable(rules::contest::Variant variant, int seats, std::uint64_t seed, int firstBot);
};

}  // namespace contest
