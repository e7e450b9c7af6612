#pragma once
// Every open room by number, who sits in which room and which connection speaks for whom: the
// one structure shared by all rooms, under one lock that the many lookups share. The rooms' own state lives on their
// strands; they report here what the lobby needs to find them.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <unordered_map>

#include "common/Result.h"
#include "server/socket_game/rooms/RoomRequests.h"

namespace socket_game {

class Room;

class RoomDirectory {
 public:
  // `used_before` tells the numbers an earlier run of the server gave its rooms.
  using UsedBefore = std::function<bool(std::int32_t room_id)>;
  RoomDirectory(std::size_t max_rooms, UsedBefore used_before);

  using MakeRoom = std::function<std::shared_ptr<Room>(std::int32_t room_id)>;
  // Lists a new room under a fresh unguessable number, made by `make`. A creator holds one room
  // nobody has joined yet at a time: an earlier such room of theirs is closed. An error when the
  // directory is full.
  ludo::Result<std::shared_ptr<Room>> open(const RoomTerms& terms, std::int64_t creator,
                                           const MakeRoom& make);
  // Unlists `room` and forgets who sat in it; nothing when another room holds that number now.
  void close(std::int32_t room_id, const Room* room);

  std::shared_ptr<Room> find(std::int32_t room_id) const;
  // A public room with exactly these terms that still takes members and that `user` is not in.
  std::optional<std::int32_t> match(const RoomTerms& terms, std::int64_t user) const;
  // The terms of a private room that still takes members.
  std::optional<RoomTerms> joinable_private(std::int32_t room_id) const;

  // What a room reports from its strand after each change of its members.
  void update(std::int32_t room_id, int members, bool joinable);

  void seat(std::int64_t user, std::int32_t room_id);
  // Forgets the user's seat if it is in `room_id`.
  void unseat(std::int64_t user, std::int32_t room_id);
  std::optional<std::int32_t> room_of(std::int64_t user) const;

  void attach(std::uint64_t connection_id, std::int64_t user);
  // The user the connection spoke for, forgotten.
  std::optional<std::int64_t> detach(std::uint64_t connection_id);

  std::size_t size() const;

 private:
  struct Listing {
    std::shared_ptr<Room> room;
    RoomTerms terms;
    std::int64_t creator = 0;
    int members = 0;
    bool joinable = true;
    bool ever_joined = false;
  };

  mutable std::shared_mutex mutex_;
  std::size_t max_rooms_;
  UsedBefore used_before_;
  std::unordered_map<std::int32_t, Listing> rooms_;
  std::unordered_map<std::int64_t, std::int32_t> seats_;
  std::unordered_map<std::uint64_t, std::int64_t> connections_;
};

}  // namespace socket_game
