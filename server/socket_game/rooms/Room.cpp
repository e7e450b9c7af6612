/*
 * Runs one room from its first member to its closing: it seats and charges members, relays play
 * between their devices and settles the result. When the seats are full, fill() takes the stakes
 * and creates the Referee; from then on a member's index in members_ is its Referee seat, so
 * members are marked gone instead of erased. Rolls and moves pass the Referee before the others
 * hear of them. advance_if_ready() is the one place that gives a turn; copies, leaves, reconnects
 * and the wait timer lead to it. Jobs from post() and timer callbacks run on the room's strand.
 */
#include "server/socket_game/rooms/Room.h"

#include <algorithm>

#include "common/Log.h"
#include "protocol/socket/Events.h"
#include "server/socket_game/rooms/RoomReplies.h"
#include "server/transport/socketio/EventFrame.h"

namespace socket_game {

Room::Room(RoomContext context, std::int32_t id, RoomTerms terms, transport::socketio::Strand strand)
    : context_(context),
      id_(id),
      terms_(terms),
      strand_(std::move(strand)),
      cashier_(context.ledger, context.stakes, id, terms.stake, terms.prize, !terms.is_private) {}

void Room::post(std::function<void(Room&)> job) {
  // A queued job does not keep the room: a room gone by then is closed and would ignore it, and a
  // job left queued when the server stops would otherwise keep the room, its strand and the
  // server's threads' contexts alive in a cycle.
  strand_.post([weak = weak_from_this(), job = std::move(job)] {
    const auto self = weak.lock();
    if (self && !self->closed_ && !self->unlisted_.load(std::memory_order_acquire)) job(*self);
  });
}

// Fires once, and closes the room only if it is still waiting and empty by then.
void Room::expire_when_unused() {
  strand_.post_after(context_.config.empty_room_ttl, [weak = weak_from_this()] {
    const auto self = weak.lock();
    if (self && !self->closed_ && self->stage_ == Stage::waiting && self->members_.empty()) self->close();
  });
}

// Skips gone members, so someone who left during play counts as not seated although their entry
// remains in members_.
std::optional<std::size_t> Room::seat_of(std::int64_t user_id) const {
  for (std::size_t seat = 0; seat < members_.size(); ++seat)
    if (members_[seat].user_id == user_id && !members_[seat].gone) return seat;
  return std::nullopt;
}

// Makes conn the member's current connection and ends any absence. Without the cancel, the drop
// timer of this absence could cut short the grace of a later one. A repeat with the same live
// connection changes nothing.
void Room::adopt(Member& member, const transport::socketio::ConnectionPtr& conn) {
  if (member.conn == conn && member.connected) return;
  member.conn = conn;
  member.connected = true;
  member.drop_timer.cancel();
  context_.directory.attach(conn->id(), member.user_id);
}

// Shared gate for turn copies, rolls, moves, automatic play and pauses: it needs a running game
// and a seat not given up. The message also shows where the member can be reached, so its
// connection is adopted before the seat is returned.
std::optional<int> Room::playing_seat(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account,
                                      const char* what) {
  const auto seat = seat_of(account.user_id);
  if (stage_ != Stage::playing || !seat) {
    ludo::logf("room {}: {} from {} ignored: no game of theirs is running here", id_, what,
               account.user_name);
    return std::nullopt;
  }
  adopt(members_[*seat], conn);
  return static_cast<int>(*seat);
}

bool Room::reachable(const Member& member) { return !member.gone && member.connected && member.conn; }

void Room::send(const Member& member, const std::string& event, const boost::json::object& data) const {
  if (reachable(member)) member.conn->emit(event, data);
}

void Room::to_all(const std::string& event, const boost::json::object& data) const {
  // No seat has the index members_.size(), so nobody is left out.
  to_others(members_.size(), event, data);
}

void Room::to_others(std::size_t except, const std::string& event, const boost::json::object& data) const {
  // Encoded once for every member.
  const transport::socketio::EventFrame frame(event, data);
  for (std::size_t seat = 0; seat < members_.size(); ++seat) {
    if (seat != except && reachable(members_[seat])) members_[seat].conn->emit(frame);
  }
}

void Room::send_member_list() const {
  std::vector<ListedMember> listed;
  for (const Member& member : members_) {
    const auto points = context_.ledger.points_of(member.user_id);
    const auto level = context_.ledger.level_of(member.user_id);
    listed.push_back({member.name, member.picture, points.value_or(0), level.value_or(0)});
  }
  to_all(protocol::socket::event::REQ_USERLIST_ROOM_RESULT, RoomReplies::member_list(id_, listed));
}

void Room::report() const {
  const bool joinable = stage_ == Stage::waiting && members_.size() < static_cast<std::size_t>(terms_.seats);
  context_.directory.update(id_, static_cast<int>(members_.size()), joinable);
}

void Room::join(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account,
                const ShownPicture& picture) {
  const auto refuse = [&](const std::string& why) {
    conn->emit(protocol::socket::event::REQ_ENTER_ROOM_RESULT, RoomReplies::refusal(why));
  };
  // Comes before the other checks: a member who enters again from a new connection keeps the seat
  // and moves to that connection, even though the answer is a refusal.
  if (const auto seat = seat_of(account.user_id)) {
    adopt(members_[*seat], conn);
    return refuse("You are already in this room");
  }
  if (stage_ != Stage::waiting) return refuse("the game in this room has already started");
  if (members_.size() >= static_cast<std::size_t>(terms_.seats)) return refuse("the room is full");
  // Only a check; the points are taken in fill(), where the payment can still fail if the balance
  // has changed.
  if (!cashier_.can_pay(account.user_id))
    return refuse("not enough points for the stake of " + std::to_string(terms_.stake));
  Member member;
  member.user_id = account.user_id;
  member.name = account.user_name;
  member.picture = picture;
  member.conn = conn;
  // Counts joins, not seats: a member who leaves and returns gets a new number. The cashier is
  // given it with each stake and refund, so the two stays are told apart.
  member.entry = ++entries_;
  members_.push_back(std::move(member));
  context_.directory.seat(account.user_id, id_);
  context_.directory.attach(conn->id(), account.user_id);
  report();
  send_member_list();
  if (members_.size() == static_cast<std::size_t>(terms_.seats)) fill();
}

void Room::fill() {
  // Everyone pays before anyone plays; whoever cannot is turned away and the rest wait on,
  // their stakes kept for when the room is full again.
  std::vector<std::size_t> unpaid;
  for (std::size_t seat = 0; seat < members_.size(); ++seat) {
    Member& member = members_[seat];
    if (member.paid) continue;
    const auto taken = cashier_.take_stake(member.user_id, member.entry);
    if (taken) {
      member.paid = true;
    } else {
      unpaid.push_back(seat);
      send(member, protocol::socket::event::REQ_ENTER_ROOM_RESULT, RoomReplies::refusal(taken.error()));
    }
  }
  // From the highest seat down, because each removal shifts the seats behind it: with seats 1 and
  // 3 unpaid, erasing 1 first would move 3 to 2.
  for (auto seat = unpaid.rbegin(); seat != unpaid.rend(); ++seat)
    remove_waiting(*seat, "could not pay the stake");
  // Seats are free again, or the room has closed because nobody was left, so the game does not
  // start.
  if (!unpaid.empty()) return;

  auto referee = Referee::create(terms_.variant, terms_.seats);
  if (!referee) {  // the terms were checked when the room was opened
    ludo::logf("room {}: cannot start: {}", id_, referee.error());
    return close();
  }
  referee_.emplace(std::move(referee.value()));
  stage_ = Stage::playing;
  report();
  to_all(protocol::socket::event::REQ_ENTER_ROOM_RESULT, RoomReplies::success());
  wait_for_copies(context_.config.start_wait);
}

void Room::remove_waiting(std::size_t seat, const std::string& why) {
  // A copy, since the erase below destroys the entry whose name and user are still needed.
  const Member member = members_[seat];
  if (member.paid) cashier_.refund_stake(member.user_id, member.entry);
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(seat));
  context_.directory.unseat(member.user_id, id_);
  for (const Member& other : members_)
    send(other, protocol::socket::event::REQ_LEAVE_ROOM_RESULT, RoomReplies::member_left(member.name, why));
  report();
  send_member_list();
  if (members_.empty()) close();
}

// While the room waits, the member is erased; later the entry stays, marked gone, so the other
// seats keep their numbers. Returns false when the account holds no seat here.
bool Room::leave(const BoundAccount& account, const std::string& why) {
  const auto seat = seat_of(account.user_id);
  if (!seat) return false;
  if (stage_ == Stage::waiting) {
    remove_waiting(*seat, why);
    return true;
  }
  Member& member = members_[*seat];
  to_others(*seat, protocol::socket::event::REQ_LEAVE_ROOM_RESULT, RoomReplies::member_left(member.name, why));
  member.gone = true;
  member.drop_timer.cancel();
  context_.directory.unseat(member.user_id, id_);
  if (stage_ == Stage::playing) {
    after_leave(referee_->leave(static_cast<int>(*seat)));
  } else if (nobody_here()) {
    close();
  }
  return true;
}

bool Room::nobody_here() const {
  for (const Member& member : members_)
    if (!member.gone) return false;
  return true;
}

void Room::after_leave(Referee::AfterLeave after) {
  switch (after) {
    case Referee::AfterLeave::ended:
      return finish_game(true);
    case Referee::AfterLeave::giveTurn:
      // The holder's turn is given up, or the last copy awaited was the leaver's: nothing more
      // will come for this turn.
      wait_expired_ = true;
      return advance_if_ready();
    case Referee::AfterLeave::nothing:
      // A turn may still be due: if the leaver was away and the wait had already run out, its
      // departure can remove the last obstacle.
      return advance_if_ready();
  }
}

// Starts the wait anew. The serial covers a callback of an earlier wait that runs despite the
// cancel: it finds a newer number and does nothing.
void Room::wait_for_copies(std::chrono::milliseconds wait) {
  wait_timer_.cancel();
  wait_expired_ = false;
  const std::uint64_t serial = ++wait_serial_;
  wait_timer_ = strand_.post_after(wait, [weak = weak_from_this(), serial] {
    const auto self = weak.lock();
    if (!self || self->closed_ || serial != self->wait_serial_) return;
    self->wait_expired_ = true;
    self->advance_if_ready();
  });
}

// Gives the next turn if the table is between turns, no remaining member is away, and the copies
// are in or the wait has expired. If a condition fails, wait_expired_ stays as it was, so a wait
// that ran out during an absence takes effect once the member is back and this is called again.
void Room::advance_if_ready() {
  if (stage_ != Stage::playing) return;
  const TableStage table = referee_->stage();
  if (table != TableStage::starting && table != TableStage::handingBack) return;
  // A member away keeps the game where it is: what it misses could not be replayed to it.
  for (const Member& member : members_)
    if (!member.gone && !member.connected) return;
  if (!referee_->copies_complete() && !wait_expired_) return;
  const auto turn = referee_->give_turn(context_.dice);
  if (!turn) return ludo::logf("room {}: no turn to give: {}", id_, turn.error());
  wait_timer_.cancel();
  // Outdates any callback of the wait that just ended, so it cannot mark a later one expired.
  ++wait_serial_;
  wait_expired_ = false;
  const Member& holder = members_[static_cast<std::size_t>(turn->seat)];
  to_all(protocol::socket::event::REQ_TURNUSER_RESULT, RoomReplies::turn(holder.name, turn->die));
}

void Room::catch_up(std::size_t seat) const {
  // A table that came up late: the turn, and what its holder has done of it so far.
  const auto holder = static_cast<std::size_t>(referee_->holder());
  const Member& member = members_[seat];
  send(member, protocol::socket::event::REQ_TURNUSER_RESULT, RoomReplies::turn(members_[holder].name, referee_->die()));
  if (seat == holder) return;
  if (referee_->rolled())
    send(member, protocol::socket::event::REQ_ROLL_DICE_RESULT,
         RoomReplies::rolled(members_[holder].name, referee_->die()));
  if (const auto played = referee_->turn_move())
    send(member, protocol::socket::event::REQ_MOVE_TOKEN_RESULT,
         RoomReplies::moved(members_[holder].name, played->move));
}

void Room::send_table(const Member& member, const char* refused, const std::string& why) const {
  // A device that played ahead of the referee puts its table back from this; a game that is
  // over needs nothing more.
  if (referee_->stage() == TableStage::over) return;
  std::vector<std::string> names;
  // Gone members are included, so that a position in names matches the Referee seat.
  for (const Member& seated : members_) names.push_back(seated.name);
  send(member, protocol::socket::event::TABLE_STATE, RoomReplies::table_state(id_, *referee_, names, refused, why));
}

// Die 0 during the start counts as that seat's start copy; other accepted reports are hand-back
// copies. The one that completes the set triggers the next turn, unless a member is away.
void Room::turn_copy(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, int dice) {
  const auto seat = playing_seat(conn, account, "a hand-back");
  if (!seat) return;
  // Every table sends die 0 once when it starts; one that starts after the first turn was
  // given has missed it.
  if (dice == 0 && referee_->stage() != TableStage::starting) {
    if (referee_->stage() != TableStage::over) catch_up(static_cast<std::size_t>(*seat));
    return;
  }
  const auto complete = referee_->hand_back(*seat, dice);
  if (!complete)
    return ludo::logf("room {}: hand-back from {} ignored: {}", id_, account.user_name, complete.error());
  advance_if_ready();
}

void Room::roll(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, int dice) {
  const auto seat = playing_seat(conn, account, "a roll");
  if (!seat) return;
  const auto rolled = referee_->roll(*seat, dice);
  if (!rolled) {
    ludo::logf("room {}: roll of {} refused: {}", id_, account.user_name, rolled.error());
    return send_table(members_[static_cast<std::size_t>(*seat)], protocol::socket::event::REQ_ROLL_DICE, rolled.error());
  }
  to_others(static_cast<std::size_t>(*seat), protocol::socket::event::REQ_ROLL_DICE_RESULT,
            RoomReplies::rolled(account.user_name, dice));
  // The roll ended the turn without a move, so the copies are awaited now; otherwise the wait
  // begins in move().
  if (referee_->stage() == TableStage::handingBack) wait_for_copies(context_.config.copy_wait);
}

// A refused move reaches nobody else, and the mover is sent the table as the Referee has it. An
// accepted one is relayed before finish_game() can run, so the others receive the winning move
// too.
void Room::move(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, ClientMove move) {
  const auto seat = playing_seat(conn, account, "a move");
  if (!seat) return;
  const auto moved = referee_->move(*seat, move);
  if (!moved) {
    ludo::logf("room {}: move of {} refused: {}", id_, account.user_name, moved.error());
    return send_table(members_[static_cast<std::size_t>(*seat)], protocol::socket::event::REQ_MOVE_TOKEN, moved.error());
  }
  to_others(static_cast<std::size_t>(*seat), protocol::socket::event::REQ_MOVE_TOKEN_RESULT,
            RoomReplies::moved(account.user_name, move));
  if (referee_->stage() == TableStage::over) return finish_game(false);
  wait_for_copies(context_.config.copy_wait);
}

void Room::automatic(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, bool on) {
  const auto seat = playing_seat(conn, account, "an automatic-play change");
  if (!seat) return;
  to_others(static_cast<std::size_t>(*seat), protocol::socket::event::REQ_AUTO_RESULT,
            RoomReplies::automatic(account.user_name, on));
}

// Relayed only: the Referee, the stage and the wait timer stay as they are.
void Room::pause(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account, bool pausing) {
  const auto seat = playing_seat(conn, account, pausing ? "a pause" : "a resume");
  if (!seat) return;
  to_others(static_cast<std::size_t>(*seat),
            pausing ? protocol::socket::event::REQ_PAUSE_RESULT : protocol::socket::event::REQ_RESUME_RESULT,
            RoomReplies::room_only(id_));
}

void Room::chat(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account,
                const std::string& message) {
  // Chat needs a seat but no running game; the sender gets the message back as well.
  const auto seat = seat_of(account.user_id);
  if (!seat) {
    conn->emit(protocol::socket::event::REQ_CHAT_RESULT, RoomReplies::refusal("you are not in this room"));
    return;
  }
  adopt(members_[*seat], conn);
  to_all(protocol::socket::event::REQ_CHAT_RESULT, RoomReplies::chat(account.user_name, message));
}

// Counts only once the game is over: the member gives up the seat, and the last one to do so
// closes the room ahead of the timer set in finish_game().
void Room::table_closed(const BoundAccount& account) {
  if (stage_ != Stage::over) return;
  if (const auto seat = seat_of(account.user_id)) {
    members_[*seat].gone = true;
    context_.directory.unseat(account.user_id, id_);
  }
  if (nobody_here()) close();
}

void Room::reconnect(const transport::socketio::ConnectionPtr& conn, const BoundAccount& account) {
  const auto seat = seat_of(account.user_id);
  if (!seat || stage_ == Stage::over) {
    conn->emit(protocol::socket::event::EXIT_GAME, RoomReplies::game_over("this game is no longer running"));
    return;
  }
  Member& member = members_[*seat];
  // What this device has not seen yet: nothing once its copy of the hand-back is in.
  const bool up_to_date = stage_ == Stage::waiting || referee_->copied(static_cast<int>(*seat));
  const bool holder = stage_ == Stage::playing && referee_->holder() == static_cast<int>(*seat);
  adopt(member, conn);
  if (stage_ == Stage::waiting) {
    send(member, protocol::socket::event::RECONNECT_RESULT,
         RoomReplies::reconnected(id_, member.name, std::nullopt, std::nullopt));
    return;
  }
  const TableStage table = referee_->stage();
  const bool turn_given = table != TableStage::starting;
  // The holder needs the turn again only while it has not rolled; others need it as long as their
  // copy is missing. Say seat 2 drops while seat 0 holds die 4 and returns after seat 0 has moved:
  // its copy is not in, so it receives seat 0's turn with die 4, then the move in the
  // RECONNECT_RESULT below.
  if (turn_given && !up_to_date && (!holder || table == TableStage::awaitingRoll)) {
    const Member& holding = members_[static_cast<std::size_t>(referee_->holder())];
    send(member, protocol::socket::event::REQ_TURNUSER_RESULT, RoomReplies::turn(holding.name, referee_->die()));
  }
  std::optional<std::string> mover;
  std::optional<ClientMove> played;
  if (const auto turn_move = referee_->turn_move(); turn_move && !up_to_date) {
    mover = members_[static_cast<std::size_t>(turn_move->seat)].name;
    played = turn_move->move;
  }
  to_all(protocol::socket::event::RECONNECT_RESULT, RoomReplies::reconnected(id_, member.name, mover, played));
  advance_if_ready();
}

void Room::connection_closed(const transport::socketio::ConnectionPtr& conn) {
  // Matches the connection, not the user: when a member has already moved to a newer connection,
  // the late close of the old one finds nobody.
  const auto found = std::find_if(members_.begin(), members_.end(), [&](const Member& member) {
    return !member.gone && member.conn == conn && member.connected;
  });
  if (found == members_.end()) return;
  // Copied because leave() may erase the entry, and the timer below needs the account after this
  // call returns.
  const BoundAccount account{found->user_id, found->name};
  if (stage_ != Stage::playing) {
    leave(account, "the connection was lost");
    return;
  }
  found->connected = false;
  const auto seat = static_cast<std::size_t>(found - members_.begin());
  // The others see the player away until it comes back or its grace runs out.
  to_others(seat, protocol::socket::event::REQ_PAUSE_RESULT, RoomReplies::room_only(id_));
  found->drop_timer = strand_.post_after(context_.config.reconnect_grace, [weak = weak_from_this(), account] {
    const auto self = weak.lock();
    if (!self || self->closed_) return;
    const auto away = self->seat_of(account.user_id);
    if (!away || self->members_[*away].connected) return;
    // Lifts the pause the others were sent when the connection closed, before they are told of the
    // departure.
    self->to_all(protocol::socket::event::REQ_RESUME_RESULT, RoomReplies::room_only(self->id_));
    self->leave(account, "the connection was lost");
  });
}

// The stage changes first, so report() lists the room as not joinable and advance_if_ready() gives
// no more turns. The cashier then gets the final ranking with one result per seat, gone members
// included, in seat order.
void Room::finish_game(bool by_departures) {
  stage_ = Stage::over;
  wait_timer_.cancel();
  report();
  std::vector<SeatResult> seats;
  for (std::size_t seat = 0; seat < members_.size(); ++seat) {
    const auto& counters = referee_->state().seat(static_cast<int>(seat));
    seats.push_back(
        {members_[seat].user_id, members_[seat].gone, counters.capturedMine, counters.capturedOpponent});
  }
  cashier_.settle(referee_->ranking(), seats);
  // A game won on the board ends on every table by itself; one ended by departures is ended
  // by the server for whoever is still there.
  if (by_departures) to_all(protocol::socket::event::GAME_END, RoomReplies::game_over("the other players left"));
  strand_.post_after(context_.config.finished_room_ttl, [weak = weak_from_this()] {
    if (const auto self = weak.lock(); self && !self->closed_) self->close();
  });
}

// Setting closed_ makes queued jobs and timer callbacks that still run do nothing, even where a
// cancel came too late.
void Room::close() {
  closed_ = true;
  wait_timer_.cancel();
  for (Member& member : members_) member.drop_timer.cancel();
  context_.directory.close(id_, this);
}

}  // namespace socket_game
