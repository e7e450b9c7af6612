#pragma once
// Helpers for the room model's tests: unwrap results, and read the notices one user receives as
// short lines, so a test states the order of what arrives in one list.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "rooms/Directory.h"

namespace rooms::testing {

// The value of a result the test relies on; a failure fails the test and gives an empty value.
template <class T>
T must(Result<T> result) {
  EXPECT_TRUE(result.ok()) << reason_name(result.failure().reason) << ": " << result.error();
  return result.ok() ? std::move(result).value() : T{};
}

inline void must(const Result<void>& result) {
  EXPECT_TRUE(result.ok()) << reason_name(result.failure().reason) << ": " << result.error();
}

// The reason a result failed with; fails the test when it succeeded.
template <class T>
Reason refused(const Result<T>& result) {
  EXPECT_FALSE(result.ok()) << "the request succeeded";
  return result.ok() ? Reason{} : result.failure().reason;
}

// What `user` receives, in order, one line each: "joined room-1 as 1 (created)", "entered 2 bob",
// "rejoined 2 bob", "left 2 bob", "left 2 bob, may rejoin", "master 3",
// "properties {\"m\":\"x\"}", "event 51 from 2: \"a\"".
std::vector<std::string> received(const Notices& notices, std::string_view user);

// The bodies of type T sent to `user`, in order.
template <class T>
std::vector<T> bodies(const Notices& notices, std::string_view user) {
  std::vector<T> found;
  for (const Notice& notice : notices) {
    const bool to_user = std::find(notice.to.begin(), notice.to.end(), user) != notice.to.end();
    if (const T* body = std::get_if<T>(&notice.body); body != nullptr && to_user) found.push_back(*body);
  }
  return found;
}

// The actor number `user` got when it entered, from the Joined notice among `notices`.
int actor_in(const Notices& notices, std::string_view user);

// Options for a room of `max_members` that lists its "m" property in the lobby.
RoomOptions room_for(int max_members, boost::json::object properties = {});

}  // namespace rooms::testing
