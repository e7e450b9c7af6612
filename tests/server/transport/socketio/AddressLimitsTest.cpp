/*
 * Checks how many sessions and TCP connections one address may hold and how fast it may open new
 * sessions. admit answers with a slot or a refusal, connect with a slot or nothing, and a place is
 * taken for as long as its slot lives. Each test builds its own limits and passes the time in by
 * hand, so refills are exact and nothing sleeps.
 */
#include "server/transport/socketio/AddressLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using transport::socketio::AddressLimits;
using transport::socketio::Refusal;
using std::chrono::milliseconds;

// Empty means admitted. The slot stays in the variant, so when a call to admit is passed in
// directly, its place is given back at the end of that statement.
std::optional<Refusal> refusal_of(const std::variant<AddressLimits::Slot, Refusal>& verdict) {
  if (const auto* refused = std::get_if<Refusal>(&verdict)) return *refused;
  return std::nullopt;
}

TEST(AddressLimits, EachAddressHoldsAtMostItsShareAndAPlaceComesBackWithItsSlot) {
  // Two sessions and three connections per address; the bucket of 100 is too large to interfere.
  const auto limits = std::make_shared<AddressLimits>(AddressLimits::Limits{2, 3, 100, 100});
  const AddressLimits::Clock::time_point now{};
  std::vector<AddressLimits::Slot> held;
  for (int i = 0; i < 2; ++i) {
    auto verdict = limits->admit("10.0.0.1", now);
    ASSERT_FALSE(refusal_of(verdict));
    // Without this move the slot would die with verdict at the end of each round and free its
    // place.
    held.push_back(std::move(std::get<AddressLimits::Slot>(verdict)));
  }
  EXPECT_EQ(refusal_of(limits->admit("10.0.0.1", now)), Refusal::address_connections);
  EXPECT_FALSE(refusal_of(limits->admit("10.0.0.2", now))) << "another address has its own share";

  // A moved slot holds the place once; releasing it twice gives back one place.
  AddressLimits::Slot moved = std::move(held.back());
  // Destroying the moved-from slot must not free the place, so the next attempt is still refused.
  held.pop_back();
  EXPECT_EQ(refusal_of(limits->admit("10.0.0.1", now)), Refusal::address_connections);
  moved.release();
  moved.release();
  auto again = limits->admit("10.0.0.1", now);
  EXPECT_FALSE(refusal_of(again));
  // One slot in held and one in again make two. Had the second release freed another place, this
  // would be admitted.
  EXPECT_EQ(refusal_of(limits->admit("10.0.0.1", now)), Refusal::address_connections);

  // TCP connections are counted apart from sessions, against their own share.
  std::vector<AddressLimits::Slot> connections;
  for (int i = 0; i < 3; ++i) {
    auto slot = limits->connect("10.0.0.1", now);
    ASSERT_TRUE(slot);
    connections.push_back(std::move(*slot));
  }
  EXPECT_FALSE(limits->connect("10.0.0.1", now));
  EXPECT_TRUE(limits->connect("10.0.0.2", now));
  connections.pop_back();
  EXPECT_TRUE(limits->connect("10.0.0.1", now));
  EXPECT_EQ(refusal_of(limits->admit("10.0.0.1", now)), Refusal::address_connections) << "sessions unchanged";
}

TEST(AddressLimits, NewSessionsOfOneAddressAreBoundedByItsBucket) {
  const auto limits = std::make_shared<AddressLimits>(AddressLimits::Limits{1000, 1000, 2, 3});
  AddressLimits::Clock::time_point now{};
  int admitted = 0;
  // The slots are dropped at once, so only the bucket limits here: 3 of 10 tries pass.
  for (int i = 0; i < 10; ++i) admitted += refusal_of(limits->admit("10.0.0.1", now)) ? 0 : 1;
  EXPECT_EQ(admitted, 3);
  EXPECT_EQ(refusal_of(limits->admit("10.0.0.1", now)), Refusal::address_handshakes);
  EXPECT_FALSE(refusal_of(limits->admit("10.0.0.2", now)));
  // 499 ms at two a second give 0.998 of a token, not yet enough.
  now += milliseconds(499);
  EXPECT_EQ(refusal_of(limits->admit("10.0.0.1", now)), Refusal::address_handshakes);
  now += milliseconds(1);  // two a second: one token after 500 ms
  EXPECT_FALSE(refusal_of(limits->admit("10.0.0.1", now)));
}

TEST(AddressLimits, AddressesThatHoldNothingAreForgottenOnceTheirBucketRefilled) {
  const auto limits = std::make_shared<AddressLimits>(AddressLimits::Limits{10, 10, 10, 10});  // refilled after 1 s
  AddressLimits::Clock::time_point now{};
  auto kept = limits->admit("192.0.2.1", now);  // holds its place throughout
  ASSERT_FALSE(refusal_of(kept));
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 5000; ++i) {
      // i / 256 and i % 256 make 5000 different addresses per round, up to 19.135 for i = 4999.
      limits->admit("10." + std::to_string(round) + "." + std::to_string(i / 256) + "." + std::to_string(i % 256), now);
    }
    now += std::chrono::seconds(1);
  }
  EXPECT_LE(limits->tracked(), 2U * 5000U + 1U) << "the table grows with one round, not with all";
  // The address that still holds a place is remembered with its count.
  std::vector<std::variant<AddressLimits::Slot, Refusal>> more;
  // Nine more, a second apart and kept alive in the vector, bring the address to its 10. If kept
  // had been forgotten, the attempt below would be only the tenth and would pass.
  for (int i = 1; i < 10; ++i) more.push_back(limits->admit("192.0.2.1", now + std::chrono::seconds(i)));
  EXPECT_EQ(refusal_of(limits->admit("192.0.2.1", now + std::chrono::seconds(20))), Refusal::address_connections);
}

}  // namespace
