/*
 * Turns the calls of one client into hub operations and keeps a local copy of the room it is in.
 * Answers to its own calls are dispatched to the listener before the call returns. What other
 * members do comes in through the notify methods, which post to the inbox; the copy changes when
 * the post is delivered, right before the matching callback. Signing in is posted as well, taking
 * the link from down through connecting to up.
 */
#include "app/platform/headless/HeadlessRoomService.h"

#include <algorithm>
#include <utility>

namespace headless {

using services::RoomListener;

HeadlessRoomService::HeadlessRoomService(HeadlessRoomHub& hub) : hub_(hub) {}

HeadlessRoomService::~HeadlessRoomService() {
  // Posted work captures `this`, so it has to go; signing out then removes the hub's pointers to
  // this service.
  inbox_.clear();
  if (link_ == Link::up) hub_.sign_out(*this);
}

bool HeadlessRoomService::connect(const std::string& user_id, const std::string& token) {
  if (link_ != Link::down) return false;
  user_id_ = user_id;
  token_ = token;
  // A new connect forgets the previous room, so reconnect_and_rejoin can't ask for a place that
  // belonged to an earlier sign-in.
  last_room_.clear();
  begin_sign_in(false);
  return true;
}

void HeadlessRoomService::disconnect() {
  if (link_ == Link::down) return;
  if (link_ == Link::up) hub_.sign_out(*this);
  // Also drops a sign-in that is still waiting. The room name is kept, so reconnect_and_rejoin can
  // follow while the hub holds the place.
  go_offline();
  dispatch([](RoomListener& l) { l.on_disconnected(services::DisconnectCause::client_request); });
}

bool HeadlessRoomService::reconnect_and_rejoin() {
  if (link_ != Link::down || last_room_.empty()) return false;
  begin_sign_in(true);
  return true;
}

bool HeadlessRoomService::reconnect() {
  if (link_ != Link::down || user_id_.empty()) return false;
  begin_sign_in(false);
  return true;
}

bool HeadlessRoomService::join_lobby() {
  if (link_ != Link::up || room_) return false;
  room_list_ = hub_.join_lobby(*this);
  in_lobby_ = true;
  // The handlers get a copy, as one of them may cause room_list_ to be replaced.
  const auto rooms = room_list_;
  dispatch([](RoomListener& l) { l.on_joined_lobby(); });
  // The on_joined_lobby handler may already have entered a room or disconnected, and then the list
  // is no longer due.
  if (in_lobby_) dispatch([&rooms](RoomListener& l) { l.on_room_list(rooms); });
  return true;
}

bool HeadlessRoomService::create_room(const std::string& name, const services::RoomOptions& options) {
  if (!can_enter_room()) return false;
  answer_join(services::JoinKind::create, hub_.create(*this, name, options));
  return true;
}

bool HeadlessRoomService::join_random_room(const boost::json::object& expected, int max_players) {
  if (!can_enter_room()) return false;
  answer_join(services::JoinKind::random, hub_.join_random(*this, expected, max_players));
  return true;
}

bool HeadlessRoomService::join_room(const std::string& name) {
  if (!can_enter_room()) return false;
  answer_join(services::JoinKind::by_name, hub_.join_named(*this, name));
  return true;
}

void HeadlessRoomService::leave_room() {
  if (!room_) return;
  // The hub goes first so that it stops posting for this member; clearing the inbox then drops
  // what the room had already sent.
  hub_.leave(*this);
  inbox_.clear();
  room_.reset();
  ++room_session_;
  // Leaving on purpose gives up the place, so there is nothing to rejoin.
  last_room_.clear();
  dispatch([](RoomListener& l) { l.on_connected(); });
}

bool HeadlessRoomService::set_room_properties(const boost::json::object& changes) {
  if (!room_) return false;
  hub_.set_properties(*this, changes);
  // Merged before the callback, so a handler that reads room_properties sees the new values.
  HeadlessRoomHub::merge(room_->properties, changes);
  dispatch([&changes](RoomListener& l) { l.on_room_properties_changed(changes); });
  return true;
}

bool HeadlessRoomService::set_room_open(bool open) {
  if (!room_) return false;
  hub_.set_open(*this, open);
  return true;
}

bool HeadlessRoomService::set_room_visible(bool visible) {
  if (!room_) return false;
  hub_.set_visible(*this, visible);
  return true;
}

bool HeadlessRoomService::raise_event(int code, const boost::json::value& content, bool reliable,
                                      services::EventCache cache) {
  // Accepts codes 0 to 199; a refused event isn't recorded in `raised`. The sender gets no
  // on_event for its own event.
  if (!room_ || code < 0 || code > 199) return false;
  raised.push_back(RaisedEvent{code, content, reliable, cache});
  hub_.raise(*this, code, content, cache);
  return true;
}

bool HeadlessRoomService::find_friends(const std::vector<std::string>& user_ids) {
  if (link_ != Link::up) return false;
  friends_ = hub_.friends(user_ids);
  const auto found = friends_;
  dispatch([&found](RoomListener& l) { l.on_friend_list(found); });
  return true;
}

std::string HeadlessRoomService::room_name() const { return room_ ? room_->name : std::string(); }
int HeadlessRoomService::max_players() const { return room_ ? room_->max_players : 0; }
// Actor numbers start at 1, so 0 can't be mistaken for a member.
int HeadlessRoomService::local_actor() const { return room_ ? room_->local_actor : 0; }
int HeadlessRoomService::master_actor() const { return room_ ? room_->master_actor : 0; }
bool HeadlessRoomService::is_master() const { return room_ && room_->master_actor == room_->local_actor; }

std::vector<services::RoomPlayer> HeadlessRoomService::players() const {
  return room_ ? room_->players : std::vector<services::RoomPlayer>{};
}

boost::json::object HeadlessRoomService::room_properties() const {
  return room_ ? room_->properties : boost::json::object{};
}

void HeadlessRoomService::lose_connection() {
  if (link_ == Link::down) return;
  if (link_ == Link::up) hub_.sign_out(*this);
  go_offline();
  // Posted after go_offline, which empties the inbox and would otherwise discard this notice.
  inbox_.post(
      [this] { dispatch([](RoomListener& l) { l.on_disconnected(services::DisconnectCause::connection_lost); }); });
}

void HeadlessRoomService::begin_sign_in(bool then_rejoin) {
  // Signing in takes a round trip: the answer comes on the next frame, never inside the call, so a
  // handler that reconnects on every refusal retries once per frame instead of recursing.
  inbox_.bind_to_current_app();
  link_ = Link::connecting;
  inbox_.post([this, then_rejoin] { finish_sign_in(then_rejoin); });
}

void HeadlessRoomService::finish_sign_in(bool then_rejoin) {
  if (!hub_.sign_in(*this, user_id_, token_)) {
    // Set before the callback, so that its handler can start another connect at once. The last
    // room is kept for another try.
    link_ = Link::down;
    dispatch([](RoomListener& l) { l.on_disconnected(services::DisconnectCause::authentication_refused); });
    return;
  }
  link_ = Link::up;
  if (!then_rejoin) {
    dispatch([](RoomListener& l) { l.on_connected(); });
    return;
  }
  auto outcome = hub_.rejoin(*this, last_room_);
  const bool failed = std::holds_alternative<HeadlessRoomHub::JoinFailure>(outcome);
  // The place is gone, so further calls to reconnect_and_rejoin return false until another room is
  // entered.
  if (failed) last_room_.clear();
  answer_join(services::JoinKind::rejoin, std::move(outcome));
  // A failed rejoin lands back on the master server.
  if (failed && link_ == Link::up && !room_) dispatch([](RoomListener& l) { l.on_connected(); });
}

void HeadlessRoomService::answer_join(services::JoinKind kind, HeadlessRoomHub::JoinOutcome outcome) {
  if (auto* failure = std::get_if<HeadlessRoomHub::JoinFailure>(&outcome)) {
    dispatch([&](RoomListener& l) { l.on_join_failed(kind, failure->code, failure->message); });
    return;
  }
  enter(std::get<HeadlessRoomHub::RoomView>(std::move(outcome)), kind == services::JoinKind::create);
}

void HeadlessRoomService::enter(HeadlessRoomHub::RoomView view, bool created) {
  // Whatever still waits was posted before this room was entered.
  inbox_.clear();
  // Held in a local so that the replay below doesn't depend on room_, which a handler may reset.
  const auto cache = std::move(view.cache);
  room_ = std::move(view);
  // A counter tells apart what a check of room_ couldn't: if this is session 5 and a handler
  // leaves and joins another room, the number is 7 and the rest of this answer is dropped.
  const unsigned session = ++room_session_;
  last_room_ = room_->name;
  const bool left_lobby = std::exchange(in_lobby_, false);
  // A handler may leave the room again; the rest of the answer then belongs to a room left behind.
  const auto still_here = [this, session] { return room_session_ == session; };
  if (left_lobby) dispatch([](RoomListener& l) { l.on_left_lobby(); });
  if (created && still_here()) dispatch([](RoomListener& l) { l.on_created_room(); });
  if (still_here()) dispatch([](RoomListener& l) { l.on_joined_room(); });
  // Cached events follow on_joined_room in the order they were raised, all within the join.
  for (const auto& event : cache) {
    if (!still_here()) break;
    dispatch([&event](RoomListener& l) { l.on_event(event.code, event.content, event.sender_actor); });
  }
}

void HeadlessRoomService::go_offline() {
  inbox_.clear();
  // Read before the reset. When the link drops before a rejoin has finished, room_ is empty and
  // the earlier name stays for another attempt.
  if (room_) last_room_ = room_->name;
  room_.reset();
  ++room_session_;
  in_lobby_ = false;
  link_ = Link::down;
}

void HeadlessRoomService::notify_entered(const services::RoomPlayer& player) {
  inbox_.post([this, player] {
    if (!room_) return;
    auto& players = room_->players;
    // Keeps the list in actor order: with 1 and 3 present, a returning 2 goes between them.
    players.insert(std::upper_bound(players.begin(), players.end(), player,
                                    [](const auto& a, const auto& b) { return a.actor < b.actor; }),
                   player);
    dispatch([&player](RoomListener& l) { l.on_player_entered(player); });
  });
}

void HeadlessRoomService::notify_left(const services::RoomPlayer& player) {
  inbox_.post([this, player] {
    if (!room_) return;
    // Applies to a member that keeps an inactive place too, as the list holds active players.
    std::erase_if(room_->players, [&](const auto& p) { return p.actor == player.actor; });
    dispatch([&player](RoomListener& l) { l.on_player_left(player); });
  });
}

void HeadlessRoomService::notify_master(int actor) {
  inbox_.post([this, actor] {
    if (!room_) return;
    room_->master_actor = actor;
    dispatch([actor](RoomListener& l) { l.on_master_switched(actor); });
  });
}

void HeadlessRoomService::notify_event(int code, const boost::json::value& content, int sender_actor) {
  // The content is copied into the post, since the caller's value may be gone by delivery.
  inbox_.post([this, code, content, sender_actor] {
    if (!room_) return;
    dispatch([&](RoomListener& l) { l.on_event(code, content, sender_actor); });
  });
}

void HeadlessRoomService::notify_properties(const boost::json::object& changes) {
  inbox_.post([this, changes] {
    if (!room_) return;
    HeadlessRoomHub::merge(room_->properties, changes);
    dispatch([&changes](RoomListener& l) { l.on_room_properties_changed(changes); });
  });
}

void HeadlessRoomService::notify_room_list(const std::vector<services::RoomInfo>& rooms) {
  inbox_.post([this, rooms] {
    // The lobby may have been left between posting and delivery; a late list is then ignored.
    if (!in_lobby_) return;
    room_list_ = rooms;
    dispatch([&rooms](RoomListener& l) { l.on_room_list(rooms); });
  });
}

}  // namespace headless
