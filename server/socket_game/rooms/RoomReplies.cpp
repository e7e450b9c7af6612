/*
 * Turns room and table facts into the JSON objects sent to clients. Each RoomReplies method fills
 * a record of the message catalogue and hands it to to_payload, so the main keys come from the
 * record and not from this code. Replies that explain a failure, and the game-over payload, then
 * pass through with_reason, which adds a "message" key. Nothing is stored between calls, so the
 * methods need no order.
 */
#include "server/socket_game/rooms/RoomReplies.h"

#include <algorithm>
#include <limits>

#include "protocol/socket/LobbyResults.h"
#include "protocol/socket/TablePositions.h"

namespace socket_game {
namespace {

constexpr char kFailed[] = "failed";

// The catalogue carries amounts as 32-bit numbers.
int narrow(std::int64_t amount) {
  // Clamps instead of wrapping: with a 32-bit int, 3,000,000,000 becomes 2,147,483,647, and -5
  // becomes 0. The template argument is spelled out because the three values differ in type.
  return static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<int>::max()));
}

// Works on its own copy or moved-in object, so the caller's payload stays as it was. A "message"
// already present would be overwritten.
boost::json::object with_reason(boost::json::object payload, const std::string& why) {
  payload["message"] = why;
  return payload;
}

using protocol::socket::TablePositions;

// There is no default label, so a compiler that warns about switches can point out a new
// TableStage without a case. handingBack and over share the return after the switch.
protocol::socket::TurnStage turn_stage(TableStage stage) {
  switch (stage) {
    case TableStage::starting:
      return protocol::socket::TurnStage::starting;
    case TableStage::awaitingRoll:
      return protocol::socket::TurnStage::roll;
    case TableStage::awaitingMove:
      return protocol::socket::TurnStage::move;
    case TableStage::handingBack:
    case TableStage::over:
      break;
  }
  return protocol::socket::TurnStage::handBack;
}

}  // namespace

boost::json::object RoomReplies::refusal(const std::string& why) {
  return with_reason(protocol::socket::to_payload(protocol::socket::OutcomeResult{kFailed}), why);
}

boost::json::object RoomReplies::success() {
  return protocol::socket::to_payload(protocol::socket::OutcomeResult{protocol::socket::kSuccess});
}

boost::json::object RoomReplies::check_rooms(bool bots_active, int bot_id, std::optional<std::int32_t> room,
                                             const std::string& why_not) {
  // An absent room gives "failed" and room 0, while the bot fields are filled either way. With
  // bots on, bot id 7 and room 1234 the record holds success, 1, 7 and 1234.
  const protocol::socket::CheckRoomsResult result{room ? protocol::socket::kSuccess : kFailed, bots_active ? 1 : 0, bot_id,
                                       room.value_or(0)};
  auto payload = protocol::socket::to_payload(result);
  // why_not is dropped when a room was found, so a caller may pass its reason unconditionally.
  return room ? payload : with_reason(std::move(payload), why_not);
}

boost::json::object RoomReplies::room_created(std::int32_t room) {
  return protocol::socket::to_payload(protocol::socket::CreateRoomResult{protocol::socket::kSuccess, room});
}

boost::json::object RoomReplies::room_info(const std::optional<RoomTerms>& terms) {
  if (!terms)
    return with_reason(protocol::socket::to_payload(protocol::socket::RoomInfoResult{}),
                       "no private room takes players under that number");
  return protocol::socket::to_payload(protocol::socket::RoomInfoResult{terms->seats, RoomRequests::variant_name(terms->variant),
                                                 narrow(terms->stake), narrow(terms->prize)});
}

boost::json::object RoomReplies::member_list(std::int32_t room, const std::vector<ListedMember>& members) {
  protocol::socket::UserListResult list{room, {}};
  for (const ListedMember& member : members)
    list.userlist.push_back({member.name, member.picture.photo, narrow(member.points), member.level, member.picture.avatar});
  return protocol::socket::to_payload(list);
}

boost::json::object RoomReplies::member_left(const std::string& name, const std::string& why) {
  return protocol::socket::to_payload(protocol::socket::UserMessageResult{protocol::socket::kSuccess, name, why});
}

boost::json::object RoomReplies::turn(const std::string& holder, int die) {
  return protocol::socket::to_payload(protocol::socket::TurnUserResult{holder, die});
}

boost::json::object RoomReplies::rolled(const std::string& roller, int die) {
  return protocol::socket::to_payload(protocol::socket::RollDiceResult{roller, die});
}

boost::json::object RoomReplies::moved(const std::string& mover, ClientMove move) {
  return protocol::socket::to_payload(protocol::socket::MoveTokenResult{TablePositions::status_name(move.status), mover, move.path});
}

boost::json::object RoomReplies::automatic(const std::string& user, bool automatic) {
  return protocol::socket::to_payload(protocol::socket::AutoResult{user, automatic ? protocol::socket::kTrue : protocol::socket::kFalse});
}

boost::json::object RoomReplies::room_only(std::int32_t room) {
  return protocol::socket::to_payload(protocol::socket::RoomRef{room});
}

boost::json::object RoomReplies::chat(const std::string& name, const std::string& message) {
  return protocol::socket::to_payload(protocol::socket::UserMessageResult{protocol::socket::kSuccess, name, message});
}

boost::json::object RoomReplies::reconnected(std::int32_t room, const std::string& reconnecter,
                                             const std::optional<std::string>& mover,
                                             const std::optional<ClientMove>& move) {
  // A missing move becomes an empty status with kNoPawn as path, and a missing mover an empty
  // name. The two optionals are tested separately, so the caller has to pass both or neither for a
  // consistent message.
  return protocol::socket::to_payload(protocol::socket::ReconnectResult{room, reconnecter, move ? TablePositions::status_name(move->status) : "",
                                                  mover.value_or(""), move ? move->path : protocol::socket::kNoPawn});
}

boost::json::object RoomReplies::table_state(std::int32_t room, const Referee& referee,
                                             const std::vector<std::string>& names, const std::string& refused,
                                             const std::string& why) {
  // describe builds the whole record and the assignments below then set or replace single fields,
  // so it has to come first.
  protocol::socket::TableStateResult state = TablePositions::describe(referee.state(), names);
  state.roomid = room;
  state.refused = refused;
  state.reason = why;
  state.stage = TablePositions::stage_name(turn_stage(referee.stage()));
  // While the table is starting, the referee's die is not reported: dice is 0, and the line below
  // blanks the turn user that describe may have set.
  state.dice = referee.stage() == TableStage::starting ? 0 : referee.die();
  if (referee.stage() == TableStage::starting) state.turnuser.clear();
  return protocol::socket::to_payload(state);
}

boost::json::object RoomReplies::game_over(const std::string& why) {
  return with_reason(protocol::socket::to_payload(protocol::socket::EmptyResult{}), why);
}

}  // namespace socket_game
