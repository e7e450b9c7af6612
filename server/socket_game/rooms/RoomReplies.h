#pragma once
// The payloads the server sends about rooms and tables, built from the message catalogue's
// records so the keys and JSON types are the ones the clients read. A refusal carries "result"
// other than "success" and an extra "message" saying why.

#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/socket_game/accounts/Ledger.h"
#include "server/socket_game/rooms/RoomRequests.h"

namespace socket_game {

// One member as the member list shows it.
struct ListedMember {
  std::string name;
  ShownPicture picture;
  std::int64_t points = 0;
  int level = 0;
};

class RoomReplies {
 public:
  // {"result": "failed", "message": why}: the refusal of any request answered with a "result"
  // ("REQ_CREATE_ROOM_RESULT", "REQ_ENTER_ROOM_RESULT", "REQ_LEAVE_ROOM_RESULT",
  // "REQ_CHAT_RESULT").
  static boost::json::object refusal(const std::string& why);
  static boost::json::object success();

  // "REQ_CHECK_ROOMS_RESULT": the bot settings always, the room only when one was found.
  static boost::json::object check_rooms(bool bots_active, int bot_id, std::optional<std::int32_t> room,
                                         const std::string& why_not);
  static boost::json::object room_created(std::int32_t room);
  // "REQ_ROOM_INFO_RESULT"; no terms: seat limit 0, which the lobby reads as no such room.
  static boost::json::object room_info(const std::optional<RoomTerms>& terms);
  static boost::json::object member_list(std::int32_t room, const std::vector<ListedMember>& members);
  static boost::json::object member_left(const std::string& name, const std::string& why);

  static boost::json::object turn(const std::string& holder, int die);
  static boost::json::object rolled(const std::string& roller, int die);
  static boost::json::object moved(const std::string& mover, ClientMove move);
  static boost::json::object automatic(const std::string& user, bool automatic);
  // "REQ_PAUSE_RESULT" and "REQ_RESUME_RESULT".
  static boost::json::object room_only(std::int32_t room);
  static boost::json::object chat(const std::string& name, const std::string& message);
  // "RECONNECT_RESULT": the room, who came back, and the current turn's move when that device
  // still has to replay it ("mover", "status" and "path" empty when not).
  static boost::json::object reconnected(std::int32_t room, const std::string& reconnecter,
                                         const std::optional<std::string>& mover,
                                         const std::optional<ClientMove>& move);
  // "TABLE_STATE": the referee's table as it stands, for the member whose `refused` request it
  // turned down for `why`; rules seat s is the member `names[s]`. Not for a game that is over.
  static boost::json::object table_state(std::int32_t room, const Referee& referee, const std::vector<std::string>& names,
                                         const std::string& refused, const std::string& why);
  // "GAME_END" and "EXIT_GAME": the clients read no key; the why helps the logs.
  static boost::json::object game_over(const std::string& why);
};

}  // namespace socket_game
