/*
 * Holds the event names as character arrays, each with a value identical to its identifier, in one
 * group for the app's events and one for the server's. Being inline, each is a single object
 * shared by every source file that includes it. Comparing two of these arrays with == compares
 * addresses, so wrap one in a std::string_view to compare the text.
 */
#pragma once
// Every event name of the socket-table line's channel, lobby and table alike. An answer is
// matched to its request by name alone, so these strings are the protocol.

namespace protocol::socket::event {

// Sent by the app.
inline constexpr char REQ_VALID_NAME[] = "REQ_VALID_NAME";
inline constexpr char REQ_REGISTER[] = "REQ_REGISTER";
// Adding _RESULT to a request does not always give a name in the server's group: there is no
// REQ_LOGIN_RESULT, only GET_LOGIN_RESULT. Look the answer up instead of building its name.
inline constexpr char REQ_LOGIN[] = "REQ_LOGIN";
inline constexpr char REQ_CHECK_ROOMS[] = "REQ_CHECK_ROOMS";
inline constexpr char REQ_CREATE_ROOM[] = "REQ_CREATE_ROOM";
inline constexpr char REQ_JOIN_ROOM[] = "REQ_JOIN_ROOM";
inline constexpr char REQ_ROOM_INFO[] = "REQ_ROOM_INFO";
inline constexpr char REQ_LEAVE_ROOM[] = "REQ_LEAVE_ROOM";
inline constexpr char REQ_UPDATE_USERINFO[] = "REQ_UPDATE_USERINFO";
inline constexpr char REQ_USER_INFO[] = "REQ_USER_INFO";
inline constexpr char REQ_RANK_LIST[] = "REQ_RANK_LIST";
inline constexpr char REQ_SPIN[] = "REQ_SPIN";
// The spelling is part of the string on the wire, so correcting it on one side alone would stop
// the names from matching.
inline constexpr char REQ_CHECK_REFFERAL[] = "REQ_CHECK_REFFERAL";
// Begins with the whole of the previous name, so events must be compared in full and not by
// prefix.
inline constexpr char REQ_CHECK_REFFERAL_BOUNCE[] = "REQ_CHECK_REFFERAL_BOUNCE";
inline constexpr char REQ_GAME_HIST[] = "REQ_GAME_HIST";
inline constexpr char UPLOAD_USER_PHOTO[] = "UPLOAD_USER_PHOTO";
inline constexpr char REQ_TURNUSER[] = "REQ_TURNUSER";
inline constexpr char REQ_ROLL_DICE[] = "REQ_ROLL_DICE";
inline constexpr char REQ_MOVE_TOKEN[] = "REQ_MOVE_TOKEN";
inline constexpr char REQ_AUTO[] = "REQ_AUTO";
inline constexpr char REQ_PAUSE[] = "REQ_PAUSE";
inline constexpr char REQ_RESUME[] = "REQ_RESUME";
// Mixed case is part of the value, and an exact comparison will not match an upper-case form.
inline constexpr char Game_Fore_End[] = "Game_Fore_End";
inline constexpr char RECONNECTED[] = "RECONNECTED";
inline constexpr char REQ_CHAT[] = "REQ_CHAT";

// Sent by the server, as answers or on its own.
inline constexpr char REQ_VALID_NAME_RESULT[] = "REQ_VALID_NAME_RESULT";
inline constexpr char GET_LOGIN_RESULT[] = "GET_LOGIN_RESULT";
inline constexpr char GET_REGISTER_RESULT[] = "GET_REGISTER_RESULT";
inline constexpr char REQ_CHECK_ROOMS_RESULT[] = "REQ_CHECK_ROOMS_RESULT";
inline constexpr char REQ_CREATE_ROOM_RESULT[] = "REQ_CREATE_ROOM_RESULT";
inline constexpr char REQ_ROOM_INFO_RESULT[] = "REQ_ROOM_INFO_RESULT";
inline constexpr char REQ_USERLIST_ROOM_RESULT[] = "REQ_USERLIST_ROOM_RESULT";
// The app's group has REQ_JOIN_ROOM but no REQ_ENTER_ROOM, so this name can't be derived by
// dropping the suffix.
inline constexpr char REQ_ENTER_ROOM_RESULT[] = "REQ_ENTER_ROOM_RESULT";
inline constexpr char REQ_LEAVE_ROOM_RESULT[] = "REQ_LEAVE_ROOM_RESULT";
inline constexpr char REQ_UPDATE_USERINFO_RESULT[] = "REQ_UPDATE_USERINFO_RESULT";
inline constexpr char GET_USERINFO_RESULT[] = "GET_USERINFO_RESULT";
inline constexpr char REQ_RANK_LIST_RESULT[] = "REQ_RANK_LIST_RESULT";
inline constexpr char REQ_SPIN_RESULT[] = "REQ_SPIN_RESULT";
inline constexpr char REQ_CHECK_REFFERAL_RESULT[] = "REQ_CHECK_REFFERAL_RESULT";
inline constexpr char REQ_CHECK_REFFERAL_BOUNCE_RESULT[] = "REQ_CHECK_REFFERAL_BOUNCE_RESULT";
// No event in the app's group shares this stem, and the same goes for GET_WITHDRAWAL_RESULT below.
inline constexpr char GET_TOURNAMENTS_RESULT[] = "GET_TOURNAMENTS_RESULT";
inline constexpr char GET_WITHDRAWAL_RESULT[] = "GET_WITHDRAWAL_RESULT";
inline constexpr char UPLOAD_USER_PHOTO_RESULT[] = "UPLOAD_USER_PHOTO_RESULT";
inline constexpr char RECONNECT_RESULT[] = "RECONNECT_RESULT";
inline constexpr char REQ_TURNUSER_RESULT[] = "REQ_TURNUSER_RESULT";
inline constexpr char REQ_ROLL_DICE_RESULT[] = "REQ_ROLL_DICE_RESULT";
inline constexpr char REQ_MOVE_TOKEN_RESULT[] = "REQ_MOVE_TOKEN_RESULT";
inline constexpr char REQ_AUTO_RESULT[] = "REQ_AUTO_RESULT";
// Carries no _RESULT suffix, like EXIT_GAME and TABLE_STATE, so the suffix can't be used to tell
// server events from app events.
inline constexpr char GAME_END[] = "GAME_END";
inline constexpr char REQ_PAUSE_RESULT[] = "REQ_PAUSE_RESULT";
inline constexpr char REQ_RESUME_RESULT[] = "REQ_RESUME_RESULT";
inline constexpr char EXIT_GAME[] = "EXIT_GAME";
inline constexpr char REQ_CHAT_RESULT[] = "REQ_CHAT_RESULT";
inline constexpr char TABLE_STATE[] = "TABLE_STATE";

}  // namespace protocol::socket::event
