/*
 * Puts client requests to the room directory and sends out what comes of them. request looks up a
 * handler by message type; the handler reads its fields, asks directory_, and either refuses or
 * answers and lets deliver send the notices that came back. Sign-ins, handled requests, lost
 * connections and expire end in settle, which republishes the lobby if its revision moved. Steps
 * that can change when something ages raise deadline_moved_, which tells the hub's owner to ask
 * for next_deadline again.
 */
#include "server/rooms/RoomHub.h"

#include <fmt/format.h>

#include <limits>

#include "protocol/rooms/Messages.h"
#include "server/rooms/NoticeFrames.h"

namespace rooms_server {

namespace wire = protocol::rooms;
namespace field = wire::field;
namespace code = wire::code;
using protocol::rooms::FieldReader;
using protocol::rooms::Message;

namespace {

// Caps a time-to-live at 2147483647 ms, a little under 25 days.
constexpr std::int64_t kLongestTtl = std::numeric_limits<std::int32_t>::max();

// Bounds a field reader holds a request to before the room model checks the values: a bad
// type or an absurd size is the message's fault (bad_message), a value out of the model's
// bounds the request's (invalid).
constexpr std::size_t kLooseCount = 1024;

}  // namespace

// handlers_ is filled once and then const, so a new request type needs its entry here. Its keys
// are string views, and the names they view must outlive the hub.
RoomHub::RoomHub(const rooms::Limits& limits, Clock clock, RoomsMetrics& metrics)
    : directory_(limits),
      clock_(std::move(clock)),
      metrics_(metrics),
      handlers_{{wire::request::join_lobby, &RoomHub::join_lobby},
                {wire::request::create_room, &RoomHub::create_room},
                {wire::request::join_random, &RoomHub::join_random},
                {wire::request::join_room, &RoomHub::join_room},
                {wire::request::rejoin, &RoomHub::rejoin},
                {wire::request::leave, &RoomHub::leave},
                {wire::request::set_properties, &RoomHub::set_properties},
                {wire::request::set_open, &RoomHub::set_open},
                {wire::request::set_visible, &RoomHub::set_visible},
                {wire::request::raise_event, &RoomHub::raise_event},
                {wire::request::find_friends, &RoomHub::find_friends}} {}

void RoomHub::signed_in(const std::string& user, const PortPtr& port) {
  // The connection replaced goes as a lost one would: the user keeps its place to rejoin.
  if (clients_.sign_in(user, port)) drop(user);
  port->send(wire::write_message(wire::event::authenticated, {{field::user_id, user}}));
  // Picks up whatever drop changed in the directory, after the new connection has had its
  // authenticated frame.
  settle();
}

void RoomHub::request(const PortPtr& port, const Message& message) {
  const std::string* user = clients_.user_of(*port);
  if (user == nullptr) return;  // replaced: its requests no longer count
  // Copied because the pointer leads into clients_, while the handler uses the name throughout.
  const std::string requester = *user;
  auto handler = handlers_.find(message.type);
  if (handler == handlers_.end()) {
    refuse(requester, message.type, code::bad_message, fmt::format("no request is named \"{}\"", message.type));
  } else {
    (this->*(handler->second))(requester, message);
  }
  // Runs after a refusal too, and after the handler, so the requester's answer goes out ahead of
  // any new room list.
  settle();
}

void RoomHub::gone(const PortPtr& port) {
  // Only a port that still stands for a user drops one. Otherwise the late closing of a replaced
  // connection would take its successor's place away.
  if (auto user = clients_.remove(*port)) drop(*user);
  settle();
}

void RoomHub::shut_down() { clients_.close_all(disconnected_frame(code::shutting_down, "the room service stops")); }

void RoomHub::expire() {
  // Raised even if nothing turns out to have aged, since the deadline that led here is used up and
  // the next one must be asked for.
  deadline_moved_ = true;
  deliver(directory_.expire(clock_()));
  settle();
}

void RoomHub::join_lobby(const std::string& user, const Message&) {
  // Keeps lobby and rooms apart: a member is refused here, and answer_join takes a user out of the
  // lobby on entering a room.
  if (directory_.room_of(user) != nullptr) {
    return refuse(user, wire::request::join_lobby, code::already_member, "a room member is not in the lobby");
  }
  in_lobby_.insert(user);
  clients_.send(user, wire::write_message(wire::event::joined_lobby, {}));
  // The newcomer gets the full list at once. settle sends it a second time only if the revision
  // has moved since the last step.
  clients_.send(user, room_list_frame(directory_.lobby()));
}

void RoomHub::create_room(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  rooms::RoomOptions options;
  options.name = fields.optional_text(field::name, directory_.limits().max_room_name_bytes);
  options.max_members = static_cast<int>(fields.integer(field::max_players, 0, kLooseCount));
  // Zero asks for the largest room allowed. Of other values, 2000 is over kLooseCount and fails as
  // bad_message, while 900 goes on to the directory, which judges it by its own limits.
  if (options.max_members == 0) options.max_members = directory_.limits().max_members;
  options.properties = fields.optional_object(field::properties);
  options.lobby_keys = fields.texts(field::lobby_properties, kLooseCount, directory_.limits().max_property_key_bytes);
  options.player_ttl = fields.optional_integer(field::player_ttl_ms, 0, kLongestTtl, 0);
  options.empty_room_ttl = fields.optional_integer(field::empty_room_ttl_ms, 0, kLongestTtl, 0);
  options.open = fields.optional_flag(field::open, true);
  options.visible = fields.optional_flag(field::visible, true);
  // One check covers all the reads above, so none of the values may be used before it.
  if (!fields.ok()) return refuse_join(user, wire::join_kind::create, code::bad_message, fields.error());
  answer_join(user, wire::join_kind::create, directory_.create(user, options, clock_()));
}

void RoomHub::join_random(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  // Unlike in create_room, a max_players of 0 or one left out is passed on as 0 and not replaced
  // by the limit.
  rooms::RandomJoin query{fields.optional_object(field::expected),
                          static_cast<int>(fields.optional_integer(field::max_players, 0, kLooseCount, 0))};
  if (!fields.ok()) return refuse_join(user, wire::join_kind::random, code::bad_message, fields.error());
  answer_join(user, wire::join_kind::random, directory_.join_random(user, query, clock_()));
}

void RoomHub::join_room(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  const std::string name = fields.text(field::name, directory_.limits().max_room_name_bytes);
  if (!fields.ok()) return refuse_join(user, wire::join_kind::by_name, code::bad_message, fields.error());
  answer_join(user, wire::join_kind::by_name, directory_.join(user, name, clock_()));
}

void RoomHub::rejoin(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  const std::string name = fields.text(field::name, directory_.limits().max_room_name_bytes);
  if (!fields.ok()) return refuse_join(user, wire::join_kind::rejoin, code::bad_message, fields.error());
  // The kind is what lets a client tell this failure from that of join_room, which reads the same
  // field.
  answer_join(user, wire::join_kind::rejoin, directory_.rejoin(user, name));
}

void RoomHub::leave(const std::string& user, const Message&) {
  auto notices = directory_.leave(user, clock_());
  // The directory's own reason becomes the code on the wire. A failed leave changes nothing here,
  // so deadline_moved_ is left alone.
  if (!notices)
    return refuse(user, wire::request::leave, rooms::reason_name(notices.failure().reason), notices.failure().message);
  deadline_moved_ = true;
  // The leaver is answered before the notices go out. It is not put back in the lobby; that takes
  // a join_lobby request.
  clients_.send(user, wire::write_message(wire::event::left, {}));
  deliver(*notices);
}

void RoomHub::set_properties(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  const boost::json::object changes = fields.optional_object(field::changes);
  if (!fields.ok()) return refuse(user, message.type, code::bad_message, fields.error());
  auto notices = directory_.set_properties(user, changes);
  if (!notices)
    return refuse(user, message.type, rooms::reason_name(notices.failure().reason), notices.failure().message);
  deliver(*notices);
}

void RoomHub::set_open(const std::string& user, const Message& message) {
  set_flag(user, message, field::open, &rooms::Directory::set_open);
}

void RoomHub::set_visible(const std::string& user, const Message& message) {
  set_flag(user, message, field::visible, &rooms::Directory::set_visible);
}

// Shared by set_open and set_visible, which differ only in the field read and the directory method
// called through the member pointer.
void RoomHub::set_flag(const std::string& user, const Message& message, std::string_view key, FlagSetter setter) {
  FieldReader fields(message.body);
  const bool value = fields.flag(key);
  if (!fields.ok()) return refuse(user, message.type, code::bad_message, fields.error());
  // Success sends nothing from here; if the change moved the lobby's revision, settle publishes
  // it.
  if (auto done = (directory_.*setter)(user, value); !done) {
    refuse(user, message.type, rooms::reason_name(done.failure().reason), done.failure().message);
  }
}

void RoomHub::raise_event(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  rooms::RaisedEvent event;
  // The bounds are the whole 32-bit range, so the cast to int loses nothing.
  event.code = static_cast<int>(
      fields.integer(field::code, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  event.content = fields.optional_value(field::content);
  fields.optional_flag(field::reliable, true);  // every event travels on the one ordered connection
  const std::string cache = fields.optional_text(field::cache, 8);
  // An empty text counts as "none". ok() is tested first so that a field of the wrong type is
  // reported with the reader's own error below.
  if (fields.ok() && cache != wire::cache::none && cache != wire::cache::room && !cache.empty()) {
    return refuse(user, message.type, code::bad_message, "\"cache\" is neither \"none\" nor \"room\"");
  }
  if (!fields.ok()) return refuse(user, message.type, code::bad_message, fields.error());
  event.caching = cache == wire::cache::room ? rooms::Caching::room : rooms::Caching::none;
  auto notices = directory_.raise_event(user, event, clock_());
  if (!notices)
    return refuse(user, message.type, rooms::reason_name(notices.failure().reason), notices.failure().message);
  // Counted only once the directory has accepted the event; deliver counts its receivers
  // separately.
  metrics_.event_raised();
  deliver(*notices);
}

void RoomHub::find_friends(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  const auto ids =
      fields.texts(field::user_ids, directory_.limits().max_friend_query, directory_.limits().max_user_id_bytes);
  if (!fields.ok()) return refuse(user, message.type, code::bad_message, fields.error());
  auto places = directory_.find_friends(ids);
  if (!places) return refuse(user, message.type, rooms::reason_name(places.failure().reason), places.failure().message);
  std::vector<bool> online;
  // friend_list_frame pairs by index, so this adds one entry per requested id, in request order
  // and with repeats kept. Signed in means connected to this hub, whether in a room or not.
  for (const auto& id : ids) online.push_back(clients_.online(id));
  clients_.send(user, friend_list_frame(*places, online));
}

void RoomHub::answer_join(const std::string& user, std::string_view kind, rooms::Result<rooms::Notices> outcome) {
  if (!outcome) return refuse_join(user, kind, rooms::reason_name(outcome.failure().reason), outcome.failure().message);
  // Only a successful join gets this far, so a refused one leaves both the deadline mark and the
  // lobby place untouched.
  deadline_moved_ = true;
  // Entering a room leaves the lobby.
  in_lobby_.erase(user);
  // Goes out ahead of the notices, so a creator learns that the room was made before anything
  // about what happens in it.
  if (kind == wire::join_kind::create) clients_.send(user, wire::write_message(wire::event::created, {}));
  deliver(*outcome);
}

void RoomHub::refuse(const std::string& user, std::string_view request, std::string_view code, const std::string& why) {
  metrics_.refused(code);
  clients_.send(user, error_frame(request, code, why));
}

void RoomHub::refuse_join(const std::string& user, std::string_view kind, std::string_view code,
                          const std::string& why) {
  metrics_.refused(code);
  // Joins are refused with join_failed and their kind, where refuse sends a general error frame.
  // Both count the refusal by its code.
  clients_.send(user, wire::write_message(wire::event::join_failed,
                                          {{field::kind, kind}, {field::code, code}, {field::message, why}}));
}

void RoomHub::deliver(const rooms::Notices& notices) {
  for (const rooms::Notice& notice : notices) {
    // The frame is built once per notice and sent to each receiver, so building it does not grow
    // with the size of the room.
    const std::string frame = frame_of(notice.body);
    for (const std::string& user : notice.to) clients_.send(user, frame);
    // Counts receivers, not events: one event addressed to five users adds five.
    if (std::holds_alternative<rooms::EventDelivered>(notice.body)) metrics_.events_delivered(notice.to.size());
  }
}

void RoomHub::drop(const std::string& user) {
  deadline_moved_ = true;
  // A user who reconnects starts outside the lobby and must send join_lobby again. The directory
  // is told last, and its notices go out at once.
  in_lobby_.erase(user);
  deliver(directory_.disconnect(user, clock_()));
}

void RoomHub::settle() {
  // Comparing revisions once per step means that several changes in one step, such as many rooms
  // expiring together, cost each lobby user one list.
  if (directory_.lobby_revision() != published_revision_) {
    // Updated even when the lobby is empty: nobody missed the change, because join_lobby sends the
    // current list to whoever enters later.
    published_revision_ = directory_.lobby_revision();
    if (!in_lobby_.empty()) {
      const std::string frame = room_list_frame(directory_.lobby());
      for (const std::string& user : in_lobby_) clients_.send(user, frame);
    }
  }
  // The gauges are set on each call, since the member count can change while the lobby's revision
  // stays the same.
  metrics_.set_rooms(directory_.room_count(), directory_.active_member_count());
}

}  // namespace rooms_server
