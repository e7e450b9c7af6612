/*
 * Receives the room and table events of signed-in connections and passes them to the room they
 * concern. Search, creation, joining and room information work directly with the directory, while
 * leaving, reconnecting, chat and the in-game events go through in_room, which checks the message,
 * the identity and the room number in that order. What a player does in a room is posted to it as
 * a closure with its own copies of the data, because it may run after the handler has returned.
 * register_events has to run before the router can deliver anything here.
 */
#include "server/socket_game/rooms/RoomService.h"

#include <cstdio>
#include <cstdlib>

#include "common/Log.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/LobbyRequests.h"
#include "protocol/socket/TableMessages.h"
#include "server/socket_game/rooms/RoomReplies.h"

namespace socket_game {
namespace {

namespace event = protocol::socket::event;
using transport::socketio::ConnectionPtr;
using Data = const boost::json::object&;

// Called from the constructor's initializer list, so a bad setting stops the process before the
// directory and the room context are built from it. The reference returned is the one passed in,
// which config_ then copies.
const RoomConfig& checked(const RoomConfig& config) {
  if (const auto invalid = config.invalid_setting()) {
    std::fprintf(stderr, "room settings: %s\n", invalid->c_str());
    std::abort();
  }
  return config;
}

// Logs why `request` is refused and answers it with `answer` saying so.
std::function<void(const std::string&)> refuser(const ConnectionPtr& conn, const char* request,
                                                const char* answer) {
  // Copies the connection pointer but keeps `request` and `answer` as plain pointers. leave_room
  // stores this closure in work posted to a room, so both names must outlive the handler, as
  // string constants do.
  return [conn, request, answer](const std::string& why) {
    ludo::logf("{} refused: {}", request, why);
    conn->emit(answer, RoomReplies::refusal(why));
  };
}

bool seven_digit_code(const std::string& title) {
  // The size test comes first, so front() is not called on an empty title. "1234567" passes,
  // "0123456" fails for its leading zero and "12345a7" for the letter.
  if (title.size() != 7 || title.front() == '0') return false;
  for (const char c : title)
    if (c < '0' || c > '9') return false;
  return true;
}

// The room and the member a table message speaks for, or why it cannot be read.
template <class Request>
ludo::Result<RoomAddress> address_of(const ludo::Result<Request>& request, std::string Request::*name) {
  // The read error is passed on so that in_room can report it. `name` selects the field to use as
  // the username, since the request types call it username, roller, mover or user.
  if (!request) return ludo::error(request.error());
  return RoomAddress{request->roomid, (*request).*name};
}

// The room of a message that names no member: it speaks for its connection's account.
ludo::Result<RoomAddress> address_of(const ludo::Result<protocol::socket::RoomRef>& request) {
  if (!request) return ludo::error(request.error());
  // The empty name makes identify accept whichever account the connection is bound to.
  return RoomAddress{request->roomid, {}};
}

}  // namespace

// Members are built in the order the class declares them: config_ and dice_ have to exist before
// directory_ reads max_rooms and context_ dereferences dice_. sessions_ and the stake book pointer
// in the directory's callback refer to the caller's objects, which must outlive this service.
RoomService::RoomService(Sessions& sessions, Ledger& ledger, StakeBook& stakes, StrandFactory make_strand,
                         RoomConfig config, std::shared_ptr<DieSource> dice)
    : sessions_(sessions),
      make_strand_(std::move(make_strand)),
      config_(checked(config)),
      dice_(std::move(dice)),
      // A number whose stakes an earlier run recorded is not drawn again: its keys are taken. A
      // storage that cannot answer must not stall the draw; the stake book refuses a used key.
      directory_(config_.max_rooms,
                 [book = &stakes](std::int32_t room) { return book->room_used(room).value_or(false); }),
      context_{ledger, stakes, config_, *dice_, directory_} {}

// The handlers capture `this`, so the service must outlive the router's use of them.
void RoomService::register_events(EventRouter& router) {
  router.on(event::REQ_CHECK_ROOMS, [this](const ConnectionPtr& c, Data d) { check_rooms(c, d); });
  router.on(event::REQ_CREATE_ROOM, [this](const ConnectionPtr& c, Data d) { create_room(c, d); });
  router.on(event::REQ_JOIN_ROOM, [this](const ConnectionPtr& c, Data d) { join_room(c, d); });
  router.on(event::REQ_ROOM_INFO, [this](const ConnectionPtr& c, Data d) { room_info(c, d); });
  router.on(event::REQ_LEAVE_ROOM, [this](const ConnectionPtr& c, Data d) { leave_room(c, d); });
  router.on(event::RECONNECTED, [this](const ConnectionPtr& c, Data d) { reconnected(c, d); });
  router.on(event::REQ_CHAT, [this](const ConnectionPtr& c, Data d) { chat(c, d); });

  router.on(event::REQ_TURNUSER, [this](const ConnectionPtr& conn, Data data) {
    const auto copy = protocol::socket::read<protocol::socket::TurnUserRequest>(data);
    // The 0 is a placeholder for an unreadable message: address_of carries the same read error, so
    // in_room stops before the act could use it. REQ_ROLL_DICE below relies on the same rule.
    const int dice = copy ? copy->dice : 0;
    in_room(conn, event::REQ_TURNUSER, address_of(copy, &protocol::socket::TurnUserRequest::username),
            [conn, dice](Room& room, const BoundAccount& who) { room.turn_copy(conn, who, dice); });
  });
  router.on(event::REQ_ROLL_DICE, [this](const ConnectionPtr& conn, Data data) {
    const auto roll = protocol::socket::read<protocol::socket::RollDiceRequest>(data);
    const int dice = roll ? roll->dice : 0;
    in_room(conn, event::REQ_ROLL_DICE, address_of(roll, &protocol::socket::RollDiceRequest::roller),
            [conn, dice](Room& room, const BoundAccount& who) { room.roll(conn, who, dice); });
  });
  router.on(event::REQ_MOVE_TOKEN, [this](const ConnectionPtr& conn, Data data) {
    auto request = protocol::socket::read<protocol::socket::MoveTokenRequest>(data);
    // Translated before in_room, so the closure receives a finished ClientMove. A failure at this
    // step is logged and not answered.
    const auto move = request ? RoomRequests::move(*request) : ludo::error(request.error());
    if (!move) return ludo::logf("{} refused: {}", event::REQ_MOVE_TOKEN, move.error());
    in_room(conn, event::REQ_MOVE_TOKEN, address_of(request, &protocol::socket::MoveTokenRequest::mover),
            [conn, played = *move](Room& room, const BoundAccount& who) { room.move(conn, who, played); });
  });
  router.on(event::REQ_AUTO, [this](const ConnectionPtr& conn, Data data) {
    const auto request = protocol::socket::read<protocol::socket::AutoRequest>(data);
    const auto on = request ? RoomRequests::automatic(*request) : ludo::error(request.error());
    if (!on) return ludo::logf("{} refused: {}", event::REQ_AUTO, on.error());
    in_room(conn, event::REQ_AUTO, address_of(request, &protocol::socket::AutoRequest::user),
            [conn, on = *on](Room& room, const BoundAccount& who) { room.automatic(conn, who, on); });
  });
  for (const bool pausing : {true, false}) {
    const char* name = pausing ? event::REQ_PAUSE : event::REQ_RESUME;
    router.on(name, [this, name, pausing](const ConnectionPtr& conn, Data data) {
      in_room(conn, name, address_of(protocol::socket::read<protocol::socket::RoomRef>(data)),
              [conn, pausing](Room& room, const BoundAccount& who) { room.pause(conn, who, pausing); });
    });
  }
  router.on(event::Game_Fore_End, [this](const ConnectionPtr& conn, Data data) {
    in_room(conn, event::Game_Fore_End, address_of(protocol::socket::read<protocol::socket::RoomRef>(data)),
            [](Room& room, const BoundAccount& who) { room.table_closed(who); });
  });
}

std::optional<BoundAccount> RoomService::identify(const ConnectionPtr& conn, const std::string& claimed,
                                                  const char* event) const {
  const auto account = sessions_.account_of(conn);
  if (!account) {
    ludo::logf("{} from connection {} refused: not signed in", event, conn->id());
    return std::nullopt;
  }
  // An empty claim skips the comparison. On a connection bound to "ann", the claims "ann" and ""
  // succeed and "bob" is refused.
  if (!claimed.empty() && claimed != account->user_name) {
    ludo::logf("{} refused: connection of {} speaks for {}", event, account->user_name, claimed);
    return std::nullopt;
  }
  return account;
}

void RoomService::in_room(const ConnectionPtr& conn, const char* event,
                          const ludo::Result<RoomAddress>& address, RoomAct act,
                          const std::function<void(const std::string&)>& refuse) {
  // Capturing by reference is enough because fail is used only before in_room returns. `refuse` is
  // tested first, since calling an empty std::function throws.
  const auto fail = [&](const std::string& why) {
    if (refuse)
      refuse(why);
    else
      ludo::logf("{} refused: {}", event, why);
  };
  if (!address) return fail(address.error());
  const auto account = identify(conn, address->username, event);
  // identify has already logged the exact cause; the sender gets one text for a missing sign-in
  // and for a wrong name.
  if (!account) return fail("the connection is not signed in as that player");
  const auto room = directory_.find(address->room_id);
  if (!room) return fail("there is no room " + std::to_string(address->room_id));
  room->post([act = std::move(act), who = *account](Room& in) { act(in, who); });
}

std::optional<std::string> RoomService::refuse_terms(const RoomTerms& terms) const {
  // Every device turns the board by whole panels to put its player first; with three or five
  // seats that would not give every device the same board.
  if (terms.seats != 2 && terms.seats != 4 && terms.seats != 6) return "rooms have 2, 4 or 6 seats";
  // The client's prize is compared, not adopted: the stake must have a configured prize and the
  // two must be equal. If stake 100 is configured with prize 180, a request for 100 and 200 is
  // refused.
  const auto prize = config_.prize_for(terms.stake);
  if (!prize || *prize != terms.prize)
    return "stake " + std::to_string(terms.stake) + " with prize " + std::to_string(terms.prize) +
           " is not offered";
  return std::nullopt;
}

void RoomService::check_rooms(const ConnectionPtr& conn, Data data) {
  // Each exit below goes through this lambda, so the client gets one answer, and a refusal still
  // carries the bot settings.
  const auto reply = [&](std::optional<std::int32_t> room, const std::string& why) {
    conn->emit(event::REQ_CHECK_ROOMS_RESULT,
               RoomReplies::check_rooms(config_.bots_active, config_.bot_id, room, why));
  };
  const auto account = identify(conn, "", event::REQ_CHECK_ROOMS);
  if (!account) return reply(std::nullopt, "sign in first");
  const auto request = protocol::socket::read<protocol::socket::CheckRoomsRequest>(data);
  if (!request) return reply(std::nullopt, request.error());
  const auto terms = RoomRequests::terms(*request);
  if (!terms) return reply(std::nullopt, terms.error());
  if (const auto refused = refuse_terms(*terms)) return reply(std::nullopt, *refused);
  if (terms->is_private) return reply(std::nullopt, "private rooms are joined by their code");
  reply(directory_.match(*terms, account->user_id), "no open room with these terms");
}

void RoomService::create_room(const ConnectionPtr& conn, Data data) {
  const auto refuse = refuser(conn, event::REQ_CREATE_ROOM, event::REQ_CREATE_ROOM_RESULT);
  // Read before identify is called, because the claimed name comes from the message.
  const auto request = protocol::socket::read<protocol::socket::CreateRoomRequest>(data);
  if (!request) return refuse(request.error());
  const auto account = identify(conn, request->username, event::REQ_CREATE_ROOM);
  if (!account) return refuse("the connection is not signed in as that player");
  const auto terms = RoomRequests::terms(*request);
  if (!terms) return refuse(terms.error());
  if (const auto refused = refuse_terms(*terms)) return refuse(*refused);
  if (terms->is_private && !seven_digit_code(request->room_title))
    return refuse("a private room's title is its seven-digit code");
  if (request->room_title.size() > config_.max_title_bytes) return refuse("the room title is too long");
  // The factory refers to locals, so open must not keep it beyond this call. The Room is built
  // inside it because the directory supplies the number, and make_strand_ is called afresh for
  // each room.
  const auto room = directory_.open(*terms, account->user_id, [&](std::int32_t id) {
    return std::make_shared<Room>(context_, id, *terms, make_strand_());
  });
  if (!room) return refuse(room.error());
  (*room)->expire_when_unused();
  conn->emit(event::REQ_CREATE_ROOM_RESULT, RoomReplies::room_created((*room)->id()));
}

void RoomService::join_room(const ConnectionPtr& conn, Data data) {
  const auto refuse = refuser(conn, event::REQ_JOIN_ROOM, event::REQ_ENTER_ROOM_RESULT);
  const auto request = protocol::socket::read<protocol::socket::JoinRoomRequest>(data);
  if (!request) return refuse(request.error());
  const auto account = identify(conn, request->username, event::REQ_JOIN_ROOM);
  if (!account) return refuse("the connection is not signed in as that player");
  if (request->photo.size() > config_.max_photo_bytes) return refuse("the photo address is too long");
  // Looked up before the earlier room is left, so a wrong number does not cost the player the seat
  // already held.
  const auto room = directory_.find(request->roomID);
  if (!room) return refuse("there is no room " + std::to_string(request->roomID));
  // A player sits in one room at a time: joining another leaves the one before.
  if (const auto earlier = directory_.room_of(account->user_id); earlier && *earlier != room->id())
    if (const auto previous = directory_.find(*earlier))
      previous->post([who = *account](Room& left) { left.leave(who, "joined another room"); });
  // The picture shown to the others is the one this server stores for the account, never an
  // address the client names: the other devices download it, or draw the avatar it names.
  const auto picture = context_.ledger.picture_of(account->user_id).value_or(ShownPicture{});
  room->post([conn, who = *account, picture](Room& in) { in.join(conn, who, picture); });
}

void RoomService::room_info(const ConnectionPtr& conn, Data data) {
  const auto request = protocol::socket::read<protocol::socket::RoomInfoRequest>(data);
  // Evaluated on a line of its own so that a missing sign-in is logged even when the message was
  // unreadable. Either failure leaves the terms empty, and the client then gets the same reply as
  // for a number that joinable_private does not accept.
  const bool signed_in = identify(conn, "", event::REQ_ROOM_INFO).has_value();
  const auto terms = request && signed_in ? directory_.joinable_private(request->roomID) : std::nullopt;
  conn->emit(event::REQ_ROOM_INFO_RESULT, RoomReplies::room_info(terms));
}

void RoomService::leave_room(const ConnectionPtr& conn, Data data) {
  // Used on two paths: in_room calls it when a check fails, and the act calls it when Room::leave
  // returns false. No success answer is sent from here.
  const auto refuse = refuser(conn, event::REQ_LEAVE_ROOM, event::REQ_LEAVE_ROOM_RESULT);
  in_room(
      conn, event::REQ_LEAVE_ROOM,
      address_of(protocol::socket::read<protocol::socket::LeaveRoomRequest>(data), &protocol::socket::LeaveRoomRequest::username),
      [refuse](Room& room, const BoundAccount& who) {
        if (!room.leave(who, "left the room")) refuse("you are not in this room");
      },
      refuse);
}

void RoomService::reconnected(const ConnectionPtr& conn, Data data) {
  // A table that cannot rejoin its game is told to leave rather than left waiting.
  in_room(
      conn, event::RECONNECTED,
      address_of(protocol::socket::read<protocol::socket::ReconnectedRequest>(data), &protocol::socket::ReconnectedRequest::username),
      [conn](Room& room, const BoundAccount& who) { room.reconnect(conn, who); },
      [conn](const std::string& why) { conn->emit(event::EXIT_GAME, RoomReplies::game_over(why)); });
}

void RoomService::chat(const ConnectionPtr& conn, Data data) {
  const auto refuse = refuser(conn, event::REQ_CHAT, event::REQ_CHAT_RESULT);
  const auto request = protocol::socket::read<protocol::socket::ChatRequest>(data);
  // Measured before the text is copied into the closure. An unreadable request skips this test and
  // goes on with an empty message, which in_room then refuses through address_of.
  if (request && request->message.size() > config_.max_chat_bytes) return refuse("the message is too long");
  const std::string message = request ? request->message : std::string();
  in_room(
      conn, event::REQ_CHAT, address_of(request, &protocol::socket::ChatRequest::username),
      [conn, message](Room& room, const BoundAccount& who) { room.chat(conn, who, message); }, refuse);
}

void RoomService::connection_closed(const ConnectionPtr& conn) {
  // Detaching comes first and yields the account the directory had tied to this connection id;
  // without one there is no room to inform.
  const auto user = directory_.detach(conn->id());
  if (!user) return;
  const auto room_id = directory_.room_of(*user);
  if (!room_id) return;
  // The room may have left the directory after room_of answered, so this lookup is tested as well.
  if (const auto room = directory_.find(*room_id))
    room->post([conn](Room& in) { in.connection_closed(conn); });
}

}  // namespace socket_game
