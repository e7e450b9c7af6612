/*
 * Drives one table of simulated clients, where each answer from the server triggers the next
 * request. Members sign in separately; the last one ready makes member 0 open a room, all join it,
 * and the full member list settles who has which seat. A turn runs from turn_given through pace to
 * roll, and the others hand it back as the relays reach them. One board and one Turn serve all
 * members, so the handlers rely on running on a single thread. A won game leads back to open_room
 * with the same members.
 */
#include "LoadRoom.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "rules/socket/ComputerPlayer.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/LobbyRequests.h"
#include "protocol/socket/LobbyResults.h"
#include "protocol/socket/TableMessages.h"
#include "common/socketio/Frame.h"

namespace game_load {

namespace json = boost::json;
namespace event = protocol::socket::event;

namespace {

constexpr char kPhoto[] = "http://127.0.0.1/photo.png";

}  // namespace

LoadRoom::LoadRoom(RoomEnvironment& environment, int index, int seats)
    : env_(environment), index_(index), seats_(seats), members_(static_cast<std::size_t>(seats)) {}

void LoadRoom::start() {
  for (int m = 0; m < seats_; ++m) {
    net::ClientLink::Settings settings;
    settings.connect_timeout = std::chrono::seconds(60);
    // The callbacks hold this and the member's index, so the room must stay at its address as long
    // as its links live.
    net::ClientLink::Events events{
        [this, m](const std::string&) { connected(m); },
        [this, m](ludo::sio::EventPacket packet) { on_event(m, packet); },
        [this, m](const std::string& why) { closed(m, why); },
    };
    auto& link = members_[static_cast<std::size_t>(m)].link;
    link = std::make_unique<net::ClientLink>(env_.io, env_.url, json::object{}, settings, std::move(events));
    link->start();
  }
}

void LoadRoom::play(Clock::duration offset) {
  // Rooms start at their own point of the interval, so the load is steady, not a burst of
  // every room at once.
  playing_ = true;
  next_turn_at_ = Clock::now() + offset;
  // A turn given before play began was only noted; no further event would start it, so it is taken
  // up here.
  if (roll_pending_) {
    roll_pending_ = false;
    pace();
  }
}

void LoadRoom::connected(int member) {
  // The relay has no accounts, so the name is made up from the indexes: member 1 of room 3 is
  // bench3-1.
  if (env_.options.kind == ServerKind::relay) return signed_in(member, fmt::format("bench{}-{}", index_, member));
  // A first start of the app: a guest sign-up, then the login that loads the profile.
  emit(member, event::REQ_REGISTER, protocol::socket::to_payload(protocol::socket::RegisterRequest{"", ""}));
}

void LoadRoom::closed(int member, const std::string& why) {
  env_.stats.add(env_.stats.closed);
  env_.stats.note_problem(fmt::format("room {} member {} closed: {}", index_, member, why));
}

void LoadRoom::emit(int member, const char* name, json::object data) {
  auto frame = ludo::sio::encode_frame(ludo::sio::EventPacket{"/", std::nullopt, name, json::array{std::move(data)}});
  if (!frame) return;
  // Only a frame the link accepts counts as sent.
  if (members_[static_cast<std::size_t>(member)].link->send(std::move(frame).value())) env_.stats.add(env_.stats.sent);
}

void LoadRoom::refused(const char* what, const std::string& result) {
  env_.stats.add(env_.stats.refused);
  env_.stats.note_problem(fmt::format("room {}: {} answered \"{}\"", index_, what, result));
}

void LoadRoom::on_event(int member, const ludo::sio::EventPacket& packet) {
  env_.stats.add(env_.stats.received);
  if (packet.args.empty() || !packet.args[0].is_object()) return;
  const json::object& data = packet.args[0].get_object();
  const std::string_view name = packet.name;
  if (name == event::REQ_TURNUSER_RESULT) return turn_given(member, data);
  if (name == event::REQ_ROLL_DICE_RESULT) return roll_seen(member);
  if (name == event::REQ_MOVE_TOKEN_RESULT) return move_seen(member);
  if (name == event::GET_REGISTER_RESULT) {
    const auto made = protocol::socket::read<protocol::socket::RegisterResult>(data);
    if (!made || made->result != protocol::socket::kSuccess) return refused(event::REQ_REGISTER, made ? made->result : made.error());
    return emit(member, event::REQ_LOGIN, protocol::socket::to_payload(protocol::socket::UserRequest{made->username}));
  }
  if (name == event::GET_LOGIN_RESULT) {
    const auto login = protocol::socket::read<protocol::socket::LoginResult>(data);
    if (!login || login->result != protocol::socket::kSuccess) return refused(event::REQ_LOGIN, login ? login->result : login.error());
    return signed_in(member, login->profile.username);
  }
  if (name == event::REQ_CREATE_ROOM_RESULT) return room_created(data);
  // The list is read from member 0's events alone, as one seat order serves the whole room.
  if (name == event::REQ_USERLIST_ROOM_RESULT && member == 0) return members_listed(data);
  if (name == event::REQ_ENTER_ROOM_RESULT) return entered(member, data);
}

void LoadRoom::signed_in(int member, std::string name) {
  Member& who = members_[static_cast<std::size_t>(member)];
  who.name = std::move(name);
  who.signed_in = true;
  // Sign-ins may finish in any order; the last one opens the room.
  if (std::all_of(members_.begin(), members_.end(), [](const Member& m) { return m.signed_in; })) open_room();
}

void LoadRoom::open_room() {
  const std::string& creator = members_[0].name;
  emit(0, event::REQ_CREATE_ROOM,
       protocol::socket::to_payload(protocol::socket::CreateRoomRequest{creator, creator + " has set a challenge", seats_, protocol::socket::kRoomReady,
                                                  "classic", "online", 0, 0}));
}

void LoadRoom::room_created(const json::object& data) {
  const auto created = protocol::socket::read<protocol::socket::CreateRoomResult>(data);
  if (!created || created->result != protocol::socket::kSuccess)
    return refused(event::REQ_CREATE_ROOM, created ? created->result : created.error());
  room_id_ = created->roomID;
  // The new room may seat the members differently, and an old list left here would pass the size
  // check in entered().
  seat_member_.clear();
  for (int m = 0; m < seats_; ++m) {
    members_[static_cast<std::size_t>(m)].entered = false;
    emit(m, event::REQ_JOIN_ROOM,
         protocol::socket::to_payload(protocol::socket::JoinRoomRequest{members_[static_cast<std::size_t>(m)].name, room_id_, kPhoto}));
  }
}

void LoadRoom::members_listed(const json::object& data) {
  const auto list = protocol::socket::read<protocol::socket::UserListResult>(data);
  // Lists for another room or with members still absent are passed over: a room of four ignores a
  // list of three.
  if (!list || list->roomid != room_id_ || list->userlist.size() != static_cast<std::size_t>(seats_)) return;
  seat_member_.clear();
  for (const auto& listed : list->userlist) {
    const auto found = std::find_if(members_.begin(), members_.end(),
                                    [&](const Member& m) { return m.name == listed.username; });
    if (found == members_.end()) return refused(event::REQ_USERLIST_ROOM_RESULT, "a stranger " + listed.username);
    // The position in this list is the seat and the value is the member: if the server lists
    // member 2 first, seat 0 belongs to member 2.
    seat_member_.push_back(static_cast<int>(found - members_.begin()));
  }
}

void LoadRoom::entered(int member, const json::object& data) {
  const auto answer = protocol::socket::read<protocol::socket::OutcomeResult>(data);
  if (!answer || answer->result != protocol::socket::kSuccess)
    return refused(event::REQ_JOIN_ROOM, answer ? answer->result : answer.error());
  members_[static_cast<std::size_t>(member)].entered = true;
  if (!std::all_of(members_.begin(), members_.end(), [](const Member& m) { return m.entered; })) return;
  // Seats must be known before play, so the full list has to be read before the last join answer.
  if (seat_member_.size() != static_cast<std::size_t>(seats_)) return refused(event::REQ_JOIN_ROOM, "no full member list");
  // The room is reported as seated once; rooms refilled after a won game are not reported again.
  if (!filled_once_) {
    filled_once_ = true;
    env_.seated(seats_);
  }
  // Every table says it is up; the server then gives the first turn.
  board_.reset();
  for (int m = 0; m < seats_; ++m)
    emit(m, event::REQ_TURNUSER,
         protocol::socket::to_payload(protocol::socket::TurnUserRequest{room_id_, 0, members_[static_cast<std::size_t>(m)].name}));
}

void LoadRoom::turn_given(int member, const json::object& data) {
  const auto given = protocol::socket::read<protocol::socket::TurnUserResult>(data);
  // Only the member named as turn user acts on the event, so copies reaching the others do not
  // start the turn again.
  if (!given || given->turnuser != members_[static_cast<std::size_t>(member)].name) return;
  const auto seat_of = std::find(seat_member_.begin(), seat_member_.end(), member);
  if (seat_of == seat_member_.end()) return;
  const int seat = static_cast<int>(seat_of - seat_member_.begin());
  if (!board_) {
    // The first turn of a game creates the board, starting from whichever seat the server chose.
    board_ = rules::socket::GameState::create(rules::socket::Variant::classic, seats_, seat).value();
  } else if (board_->turn != seat) {
    // The relay hands turns round without the rules; the server never should.
    env_.stats.add(env_.stats.turn_disagreements);
    // The board follows the seat the server named, so that roll() plays that seat's pawns.
    board_->turn = seat;
  }
  // A fresh Turn clears moved, won and the relay count, which would otherwise steer this turn's
  // hand-back.
  turn_ = Turn{};
  turn_.holder = member;
  turn_.die = given->dice;
  if (!playing_) {
    roll_pending_ = true;
    return;
  }
  pace();
}

void LoadRoom::pace() {
  // A steady rate: no sooner than one interval after the last turn, and no catching up after
  // a slow stretch, which would burst past the server's rate limit.
  const Clock::time_point now = Clock::now();
  const Clock::time_point when = std::max(now, next_turn_at_);
  // The next turn is counted from the actual start. With a 200 ms interval and a turn due at 1000,
  // arriving at 1050 rolls at once and sets 1250, not 1200; arriving at 900 waits until 1000 and
  // sets 1200.
  next_turn_at_ = when + env_.options.turn_interval;
  if (when <= now) return roll();
  env_.at(when, [this] { roll(); });
}

void LoadRoom::roll() {
  const int holder = turn_.holder;
  const int seat = board_->turn;
  const std::string& name = members_[static_cast<std::size_t>(holder)].name;
  turn_.rolled_at = Clock::now();
  // Every member but the holder is expected to see the move, so four seats wait for three relays.
  turn_.relays_awaited = seats_ - 1;
  env_.stats.add(env_.stats.turns);
  emit(holder, event::REQ_ROLL_DICE, protocol::socket::to_payload(protocol::socket::RollDiceRequest{room_id_, name, turn_.die}));
  // The same die is played on the local board, whose phase then tells whether a move is due.
  if (!rules::socket::Rules::rollInPlace(*board_, turn_.die)) return refused(event::REQ_ROLL_DICE, "a die the rules refuse");
  if (board_->phase == rules::socket::Phase::awaitingMove) {
    const rules::socket::Move move = *rules::socket::ComputerPlayer::choose(*board_);
    const bool leaving = move.kind == rules::socket::MoveKind::leaveYard;
    const auto& pawns = leaving ? board_->seat(seat).yard : board_->seat(seat).board;
    // The request carries the pawn's place in its seat's yard or board list, not its id: with
    // pawns 2, 0 on the board, pawn 0 is path 1. It must be looked up before the move is applied,
    // which can change those lists.
    const int path = static_cast<int>(std::find(pawns.begin(), pawns.end(), move.pawn) - pawns.begin());
    emit(holder, event::REQ_MOVE_TOKEN,
         protocol::socket::to_payload(protocol::socket::MoveTokenRequest{room_id_, name, path, leaving ? protocol::socket::kStartMove : protocol::socket::kPathMove}));
    const auto played = rules::socket::Rules::applyInPlace(*board_, move);
    turn_.moved = true;
    turn_.won = played && played->winner.has_value();
  }
  // If the turn stays with the seat, 6 is reported whatever was rolled: a 3 that keeps the turn is
  // reported as 6, a 3 that passes it on as 3.
  turn_.reported = board_->turn == seat ? 6 : turn_.die;
  // After a winning move nobody hands back; the room waits for the relays that lead to game_won().
  if (!turn_.won) hand_back(holder);
}

void LoadRoom::roll_seen(int member) {
  if (env_.measuring.load(std::memory_order_relaxed)) {
    // The wait runs from just before the holder sent the roll to this member's sight of it, giving
    // one sample per event seen.
    const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - turn_.rolled_at);
    env_.stats.latency_us.push_back(static_cast<std::uint32_t>(waited.count()));
  }
  // When a move follows, the hand-back is left to move_seen(), so a member does not hand back
  // twice. The flag is already set by now, because roll() sends both requests and finishes before
  // another event is handled.
  if (!turn_.moved) hand_back(member);
}

void LoadRoom::move_seen(int member) {
  if (!turn_.won) return hand_back(member);
  // The last awaited relay ends the game: with four seats the count goes 3, 2, 1, 0, and only then
  // is the room left.
  if (--turn_.relays_awaited == 0) game_won();
}

void LoadRoom::hand_back(int member) {
  emit(member, event::REQ_TURNUSER,
       protocol::socket::to_payload(
           protocol::socket::TurnUserRequest{room_id_, turn_.reported, members_[static_cast<std::size_t>(member)].name}));
}

void LoadRoom::game_won() {
  // Every table closes its end popup; the same players then open and fill a new room.
  env_.stats.add(env_.stats.games);
  for (int m = 0; m < seats_; ++m) emit(m, event::Game_Fore_End, protocol::socket::to_payload(protocol::socket::RoomRef{room_id_}));
  // With no board, the next room's first turn creates a new one. The pace carries over, since
  // playing_ and next_turn_at_ are kept.
  board_.reset();
  open_room();
}

}  // namespace game_load
