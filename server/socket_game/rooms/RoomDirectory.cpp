/*
 * Keeps three maps under one shared mutex: rooms by number, the seat of each user, and the user
 * behind each connection. Lookups take the lock shared, changes take it exclusively. A room enters
 * through open, stays findable while its reports update the listing, and leaves through close, or
 * when its creator opens another before anyone joined. Answers are snapshots: a room reported as
 * joinable may have filled up by the time the caller acts.
 */
#include "server/socket_game/rooms/RoomDirectory.h"

#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "server/socket_game/rooms/Room.h"

namespace socket_game {
namespace {

// Room numbers are drawn, not counted: a private room is joined by its number alone, so the next
// room's number must not be guessable from one's own.
constexpr std::uint32_t kLowestRoom = 100'000;
// randombytes_uniform returns a value below its bound, so the highest number is 2,147,483,646 and
// the cast to int32 cannot overflow.
constexpr std::uint32_t kRoomSpan = 2'147'483'647u - kLowestRoom;

}  // namespace

RoomDirectory::RoomDirectory(std::size_t max_rooms, UsedBefore used_before)
    : max_rooms_(max_rooms), used_before_(std::move(used_before)) {
  // Must succeed before open draws random numbers. A result of 1 only means the library was
  // already initialised.
  if (sodium_init() < 0) {
    std::fprintf(stderr, "libsodium cannot be initialised\n");
    std::abort();
  }
}

ludo::Result<std::shared_ptr<Room>> RoomDirectory::open(const RoomTerms& terms, std::int64_t creator,
                                                        const MakeRoom& make) {
  std::lock_guard lock(mutex_);
  // Done before the limit is checked, so a creator's own unused room frees its place for the new
  // one.
  std::erase_if(rooms_, [&](const auto& entry) {
    if (entry.second.creator != creator || entry.second.ever_joined) return false;
    entry.second.room->unlist();
    return true;
  });
  if (rooms_.size() >= max_rooms_) return ludo::error("the server has no room for more rooms");
  std::int32_t id = 0;
  // Draws again while the number is listed or was used before. Both used_before_ and make run with
  // the mutex held, so neither may call back into this directory.
  do {
    id = static_cast<std::int32_t>(kLowestRoom + randombytes_uniform(kRoomSpan));
  } while (rooms_.contains(id) || used_before_(id));
  auto room = make(id);
  rooms_.emplace(id, Listing{room, terms, creator, 0, true, false});
  return room;
}

void RoomDirectory::close(std::int32_t room_id, const Room* room) {
  std::lock_guard lock(mutex_);
  const auto found = rooms_.find(room_id);
  // The pointer is compared as well as the number, so a late close from a dropped room cannot
  // remove another room listed under the same number.
  if (found == rooms_.end() || found->second.room.get() != room) return;
  rooms_.erase(found);
  std::erase_if(seats_, [&](const auto& entry) { return entry.second == room_id; });
}

std::shared_ptr<Room> RoomDirectory::find(std::int32_t room_id) const {
  std::shared_lock lock(mutex_);
  const auto found = rooms_.find(room_id);
  return found == rooms_.end() ? nullptr : found->second.room;
}

std::optional<std::int32_t> RoomDirectory::match(const RoomTerms& terms, std::int64_t user) const {
  std::shared_lock lock(mutex_);
  const auto own = seats_.find(user);
  // The map has no order, so which of several fitting rooms is returned is unspecified. The user's
  // own room is skipped.
  for (const auto& [id, listing] : rooms_) {
    if (listing.terms != terms || terms.is_private || !listing.joinable) continue;
    if (own != seats_.end() && own->second == id) continue;
    return id;
  }
  return std::nullopt;
}

std::optional<RoomTerms> RoomDirectory::joinable_private(std::int32_t room_id) const {
  std::shared_lock lock(mutex_);
  const auto found = rooms_.find(room_id);
  if (found == rooms_.end() || !found->second.terms.is_private || !found->second.joinable)
    return std::nullopt;
  return found->second.terms;
}

void RoomDirectory::update(std::int32_t room_id, int members, bool joinable) {
  std::lock_guard lock(mutex_);
  const auto found = rooms_.find(room_id);
  if (found == rooms_.end()) return;
  found->second.members = members;
  found->second.joinable = joinable;
  // Stays true once set, so a room that was joined and then emptied is not dropped by its
  // creator's next open.
  found->second.ever_joined = found->second.ever_joined || members > 0;
}

void RoomDirectory::seat(std::int64_t user, std::int32_t room_id) {
  std::lock_guard lock(mutex_);
  seats_[user] = room_id;
}

void RoomDirectory::unseat(std::int64_t user, std::int32_t room_id) {
  std::lock_guard lock(mutex_);
  const auto found = seats_.find(user);
  // A user has one seat entry, which a newer room overwrites. If user 7 moved from room 100001 to
  // 100002, a late unseat for 100001 leaves the new entry alone.
  if (found != seats_.end() && found->second == room_id) seats_.erase(found);
}

std::optional<std::int32_t> RoomDirectory::room_of(std::int64_t user) const {
  std::shared_lock lock(mutex_);
  const auto found = seats_.find(user);
  if (found == seats_.end()) return std::nullopt;
  return found->second;
}

void RoomDirectory::attach(std::uint64_t connection_id, std::int64_t user) {
  std::lock_guard lock(mutex_);
  connections_[connection_id] = user;
}

std::optional<std::int64_t> RoomDirectory::detach(std::uint64_t connection_id) {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(connection_id);
  if (found == connections_.end()) return std::nullopt;
  const std::int64_t user = found->second;
  connections_.erase(found);
  return user;
}

std::size_t RoomDirectory::size() const {
  std::shared_lock lock(mutex_);
  return rooms_.size();
}

}  // namespace socket_game
