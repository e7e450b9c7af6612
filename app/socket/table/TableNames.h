/*
 * Holds the strings by which scene nodes of a table are created and found again. Creating and
 * looking up through the same constant keeps both sides in step when a value changes here. The
 * match is made on text at run time, so a wrong name is no compile error; RankRow::Fill, for one,
 * silently skips a child it cannot find. Values without a slash are single node names, and two
 * constants may hold the same one.
 */
#pragma once
// Names of the table's scene objects: the scene builder creates them, the controllers look
// them up by these names.

namespace offlineplay::names {

inline constexpr const char* kTable = "LudoRoundController";
// This path and the two below spell out their ancestors, so renaming or moving "UI Root" or
// "Camera" means changing all three together.
inline constexpr const char* kCamera = "UI Root/Camera";
inline constexpr const char* kUserProfilePanel = "UI Root/Camera/UserProfilePanel";
inline constexpr const char* kDisconnectedPanel = "UI Root/Camera/DisconnectedPanel";

// Board parts, one set per board.
inline constexpr const char* kBoardSet4 = "Board4pSet";
inline constexpr const char* kBoardSet6 = "Board6pSet";
// Down to kPlayers6 the constants come in pairs for the 4 and the 6 board; code that picks a board
// must take every part from the same side.
inline constexpr const char* kLine4 = "Line4p";
inline constexpr const char* kLine6 = "Line6p";
inline constexpr const char* kBoard4 = "Board4p";
inline constexpr const char* kBoard6 = "Board6p";
inline constexpr const char* kPawns4 = "Pawns4p";
inline constexpr const char* kPawns6 = "Pawns6p";
// Capital P in this pair, small p in the other board parts: keep the case as it stands.
inline constexpr const char* kYards4 = "Yards4P";
inline constexpr const char* kYards6 = "Yards6P";
inline constexpr const char* kPaths4 = "Paths4p";
inline constexpr const char* kPaths6 = "Paths6p";
inline constexpr const char* kPlayers4 = "players4p";
inline constexpr const char* kPlayers6 = "players6p";
inline constexpr const char* kCentralDice = "DiceController";
inline constexpr const char* kArrowEffect = "ArrowEffect";

// Children of a seat panel.
inline constexpr const char* kPhotoPanel = "PhotoPanel";
// The same text as kCountdown below. This one belongs under a seat panel, the other under the
// camera, so a search has to start from the right parent.
inline constexpr const char* kTimer = "Timer";
inline constexpr const char* kChat = "Chat";
inline constexpr const char* kNickname = "Nickname";
inline constexpr const char* kTurnMark = "TurnMark";
inline constexpr const char* kAutoToggle = "AutoToggle";
inline constexpr const char* kQuickMode = "QuickMode";
inline constexpr const char* kLeave = "Leave";
inline constexpr const char* kComputerBadge = "ComputerBadge";
inline constexpr const char* kDice = "Dice";

// Children of a dice object.
inline constexpr const char* kDiceInit = "diceInit";
inline constexpr const char* kDiceRoll = "diceRoll";
inline constexpr const char* kDiceValue = "diceValue";

// Children of a pawn.
inline constexpr const char* kHighlight = "Highlight";

// Table panels under the camera.
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kMyPoints = "MyPoints";
inline constexpr const char* kWinMoney = "WinMoneyLabel";
inline constexpr const char* kGameEndPopup = "GameEndPopup";
inline constexpr const char* kPopupAnimation = "PopupAnimation";
inline constexpr const char* kRankGrid = "RankGrid";
inline constexpr const char* kFirework = "Firework";
inline constexpr const char* kCoinEffect = "CoinEffect";
inline constexpr const char* kCountdown = "Timer";
inline constexpr const char* kLog = "log";
inline constexpr const char* kChatPanel = "ChatPanel";
inline constexpr const char* kSettingsPanel = "SettingsPanel";
inline constexpr const char* kGameRulePanel = "GameRulePanel";
inline constexpr const char* kChatIcon1 = "ChatIcon1";
inline constexpr const char* kWarning = "Warning";
inline constexpr const char* kPractice = "PracticeNote";
inline constexpr const char* kLeavePanel = "LeaveTablePanel";
inline constexpr const char* kRankNote = "RankNote";
inline constexpr const char* kRulesTitle = "Title";
inline constexpr const char* kRulesText = "Text";
inline constexpr const char* kAds = "AdsScript";

// Children of the connection notice.
inline constexpr const char* kMyConnectError = "MyConnectError";
inline constexpr const char* kOpponentConnectError = "OpponentConnectError";

// Children of a ranking row.
inline constexpr const char* kCrown = "crawn";
// RankRow::Build gives a row's children these names and RankRow::Fill looks them up again.
inline constexpr const char* kAvatar = "Avatar";
inline constexpr const char* kUsername = "Username";
// The plus is part of the node's name; the one the player reads is put into the label's text by
// RankRow::Fill.
inline constexpr const char* kBalance = "+balance";

}  // namespace offlineplay::names
