/*
 * Checks the text fields of room and table requests and turns them into the typed values the rooms
 * work with. Both terms overloads feed read_terms, which stops at the first field it rejects,
 * while move and automatic each translate one message. Stake and prize pass through as sent;
 * RoomService::refuse_terms compares them with the configured prizes.
 */
#include "server/socket_game/rooms/RoomRequests.h"

namespace socket_game {
namespace {

using ludo::Error;
using rules::socket::Variant;

ludo::Result<RoomTerms> read_terms(int seats, const std::string& game_mode, const std::string& wifi_mode,
                                   int stake, int prize) {
  // Three and five are inside this range and pass; refuse_terms in RoomService turns them away
  // later.
  if (seats < 2 || seats > 6) return Error{"seat_limit must be 2 to 6"};
  // is_private is set before wifi_mode is validated, so false may still mean an unknown mode here;
  // the check below rejects that before the terms are returned.
  RoomTerms terms{seats, Variant::classic, wifi_mode == "privateRoom", stake, prize};
  if (game_mode == "quick")
    terms.variant = Variant::quick;
  else if (game_mode == "arrow")
    terms.variant = Variant::arrow;
  else if (game_mode != "classic")
    return Error{"game_mode \"" + game_mode + "\" is not classic, quick or arrow"};
  if (wifi_mode != "online" && wifi_mode != "privateRoom")
    return Error{"wifi_mode \"" + wifi_mode + "\" has no server rooms"};
  return terms;
}

}  // namespace

ludo::Result<RoomTerms> RoomRequests::terms(const protocol::socket::CheckRoomsRequest& request) {
  return read_terms(request.seat_limit, request.game_mode, request.wifi_mode, request.stake_money,
                    request.win_money);
}

ludo::Result<RoomTerms> RoomRequests::terms(const protocol::socket::CreateRoomRequest& request) {
  return read_terms(request.seat_limit, request.game_mode, request.wifi_mode, request.stake_money,
                    request.win_money);
}

ludo::Result<ClientMove> RoomRequests::move(const protocol::socket::MoveTokenRequest& request) {
  const auto status = protocol::socket::TablePositions::read_status(request.status);
  if (!status) return Error{status.error()};
  return ClientMove{*status, request.path};
}

ludo::Result<bool> RoomRequests::automatic(const protocol::socket::AutoRequest& request) {
  if (request.auto_ == protocol::socket::kTrue) return true;
  if (request.auto_ == protocol::socket::kFalse) return false;
  return Error{"auto must be True or False"};
}

const char* RoomRequests::variant_name(Variant variant) {
  switch (variant) {
    case Variant::quick:
      return "quick";
    case Variant::arrow:
      return "arrow";
    case Variant::classic:
      break;
  }
  // A value outside the enum also ends here, so the result is never null.
  return "classic";
}

}  // namespace socket_game
