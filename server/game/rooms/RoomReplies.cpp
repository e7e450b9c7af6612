/*
 * Builds the JSON payloads the room events send, by filling a result struct from the lobby
 * catalogue and converting it with to_payload. Refusals and a few other answers also get a
 * "message" that their struct does not carry. The functions keep no state and send nothing
 * themselves; the caller gets a finished object.
 */
#include "server/game/rooms/RoomReplies.h"

#include <algorithm>
#include <limits>

#include "common/lobby/LobbyResults.h"

namespace game_server {
namespace {

constexpr char kFailed[] = "failed";

// The catalogue carries amounts as 32-bit numbers.
int narrow(std::int64_t amount) {
  // Out-of-range amounts are pinned, not wrapped: -5 becomes 0 and 3,000,000,000 becomes
  // 2,147,483,647.
  return static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<int>::max()));
}

// Takes the payload by value so that a temporary can be moved in; an existing "message" would be
// overwritten.
boost::json::object with_reason(boost::json::object payload, const std::string& why) {
  payload["message"] = why;
  return payload;
}

const char* status_name(MoveStatus status) {
  // Any status other than startMove is reported as a path move, so a new MoveStatus value would
  // need its own case here.
  return status == MoveStatus::startMove ? lobby::kStartMove : lobby::kPathMove;
}

}  // namespace

boost::json::object RoomReplies::refusal(const std::string& why) {
  return with_reason(lobby::to_payload(lobby::OutcomeResult{kFailed}), why);
}

boost::json::object RoomReplies::success() {
  return lobby::to_payload(lobby::OutcomeResult{lobby::kSuccess});
}

boost::json::object RoomReplies::check_rooms(bool bots_active, int bot_id, std::optional<std::int32_t> room,
                                             const std::string& why_not) {
  // Without a room the answer keeps the same fields, with a failed status and room number 0. The
  // bot fields are filled either way.
  const lobby::CheckRoomsResult result{room ? lobby::kSuccess : kFailed, bots_active ? 1 : 0, bot_id,
                                       room.value_or(0)};
  auto payload = lobby::to_payload(result);
  // The reason is used only when there is no room; with one, why_not is ignored.
  return room ? payload : with_reason(std::move(payload), why_not);
}

boost::json::object RoomReplies::room_created(std::int32_t room) {
  return lobby::to_payload(lobby::CreateRoomResult{lobby::kSuccess, room});
}

boost::json::object RoomReplies::room_info(const std::optional<RoomTerms>& terms) {
  // An unknown room still answers with a complete, default-valued RoomInfoResult, and the message
  // is what tells the client why.
  if (!terms)
    return with_reason(lobby::to_payload(lobby::RoomInfoResult{}),
                       "no private room takes players under that number");
  return lobby::to_payload(lobby::RoomInfoResult{terms->seats, RoomRequests::variant_name(terms->variant),
                                                 narrow(terms->stake), narrow(terms->prize)});
}

boost::json::object RoomReplies::member_list(std::int32_t room, const std::vector<ListedMember>& members) {
  lobby::UserListResult list{room, {}};
  // Points are narrowed to the 32-bit range, while the level is passed on as it is. Members keep
  // the order of the input, and an empty input gives an empty list.
  for (const ListedMember& member : members)
    list.userlist.push_back({member.name, member.photo, narrow(member.points), member.level});
  return lobby::to_payload(list);
}

boost::json::object RoomReplies::member_left(const std::string& name, const std::string& why) {
  // The status is success even though a player left: it describes the message, and `why` travels
  // as its text.
  return lobby::to_payload(lobby::UserMessageResult{lobby::kSuccess, name, why});
}

boost::json::object RoomReplies::turn(const std::string& holder, int die) {
  return lobby::to_payload(lobby::TurnUserResult{holder, die});
}

boost::json::object RoomReplies::rolled(const std::string& roller, int die) {
  return lobby::to_payload(lobby::RollDiceResult{roller, die});
}

boost::json::object RoomReplies::moved(const std::string& mover, ClientMove move) {
  return lobby::to_payload(lobby::MoveTokenResult{status_name(move.status), mover, move.path});
}

boost::json::object RoomReplies::automatic(const std::string& user, bool automatic) {
  // Sends the catalogue's constants for true and false in place of the C++ bool.
  return lobby::to_payload(lobby::AutoResult{user, automatic ? lobby::kTrue : lobby::kFalse});
}

boost::json::object RoomReplies::room_only(std::int32_t room) {
  return lobby::to_payload(lobby::RoomRef{room});
}

boost::json::object RoomReplies::chat(const std::string& name, const std::string& message) {
  // Uses the same result struct as member_left, so only the event it is sent under and the text
  // tell the two apart.
  return lobby::to_payload(lobby::UserMessageResult{lobby::kSuccess, name, message});
}

boost::json::object RoomReplies::reconnected(std::int32_t room, const std::string& reconnecter,
                                             const std::optional<std::string>& mover,
                                             const std::optional<ClientMove>& move) {
  // The mover and the move are optional independently. With no move the status is empty and the
  // path is kNoPawn; with no mover the name is empty, so the payload has the same fields in each
  // case.
  return lobby::to_payload(lobby::ReconnectResult{room, reconnecter, move ? status_name(move->status) : "",
                                                  mover.value_or(""), move ? move->path : lobby::kNoPawn});
}

boost::json::object RoomReplies::game_over(const std::string& why) {
  // Starts from an empty result, so the reason is the content that matters here.
  return with_reason(lobby::to_payload(lobby::EmptyResult{}), why);
}

}  // namespace game_server
