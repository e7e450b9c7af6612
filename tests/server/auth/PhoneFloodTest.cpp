// The phone code tables under a flood from one client, without a socket: other clients are still
// served, refused requests leave no trace, and the tables empty as their windows pass.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <variant>

#include "server/auth/PhoneCodes.h"
#include "server/auth/PhoneNumbers.h"

namespace auth_test {
namespace {

using auth::PhoneCodes;

// The time is an argument of issue and verify, so cases pass a window or a lifetime by adding
// seconds to this, without waiting.
constexpr std::int64_t kStart = 1'750'000'000;

bool issued(const std::variant<PhoneCodes::Issued, PhoneCodes::Refused>& answer) {
  return std::holds_alternative<PhoneCodes::Issued>(answer);
}

// Only for an answer that issued() has ruled out: std::get throws if it holds the other
// alternative.
PhoneCodes::Refusal refusal(const std::variant<PhoneCodes::Issued, PhoneCodes::Refused>& answer) {
  return std::get<PhoneCodes::Refused>(answer).why;
}

TEST(PhoneFloodTest, ADistinctNumberFloodFromOneAddressLeavesOtherAddressesServed) {
  // The limit per address is the one meant to bite. Every number is used once, so the limit of 3
  // per number is not reached, and ten granted codes stay far below max_pending.
  PhoneCodes codes({.sends_per_window = 3, .sends_per_address = 10, .send_window_seconds = 600, .max_pending = 100});
  int granted = 0;
  PhoneCodes::Sizes after_first_refusal;
  for (int i = 0; i < 2'000; ++i) {
    // A new connection, so a new port, for every request.
    const auto answer = codes.issue(fmt::format("+49151{:07}", i), "", fmt::format("10.0.0.1:{}", 1024 + i), kStart);
    if (issued(answer)) {
      ++granted;
      continue;
    }
    EXPECT_EQ(refusal(answer), PhoneCodes::Refusal::rate_limited);
    // Still equal to a default Sizes means nothing was stored yet. The first refusal is request
    // 10, after ten grants, and from then on the tables must keep exactly that size.
    if (after_first_refusal == PhoneCodes::Sizes{}) after_first_refusal = codes.sizes();
    ASSERT_EQ(codes.sizes(), after_first_refusal) << "a refused request grew a table, at request " << i;
  }
  EXPECT_EQ(granted, 10);
  // Ten numbers but one address: the changing ports all count as the same client.
  EXPECT_EQ(after_first_refusal, (PhoneCodes::Sizes{.pending = 10, .numbers = 10, .addresses = 1}));
  EXPECT_TRUE(issued(codes.issue("+4915100000001", "", "10.0.0.2:4000", kStart + 1)));
  EXPECT_TRUE(issued(codes.issue("+4915100000002", "", "[2001:db8::1]:4000", kStart + 1)));
  EXPECT_TRUE(issued(codes.issue("+4915100000004", "", "::ffff:10.0.0.3:4000", kStart + 1)));
  // The flooding client is served again once its window has passed, and its entries are gone.
  EXPECT_TRUE(issued(codes.issue("+4915100000003", "", "10.0.0.1:9", kStart + 601)));
  // The three entries made at kStart + 1 are exactly 600 seconds old by now, so they are gone as
  // well and only the newest request is left.
  EXPECT_EQ(codes.sizes(), (PhoneCodes::Sizes{.pending = 1, .numbers = 1, .addresses = 1}));
}

// One client is one IPv4 host or one IPv6 /64, however it writes its address or which of its
// addresses it uses.
TEST(PhoneFloodTest, AddressesOfOneClientShareItsAllowance) {
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    bool shared;
  };
  // For IPv6 the first four groups decide: 2001:db8:1:2 on both sides is one client, 2001:db8:1:3
  // is another. The address may also come without brackets, and then the part after the last colon
  // is the port.
  const Case cases[] = {
      {"another port", "10.0.0.1:1", "10.0.0.1:2", true},
      {"IPv4-mapped", "10.0.0.1:1", "::ffff:10.0.0.1:2", true},
      {"same /64", "[2001:db8:1:2::1]:1", "2001:db8:1:2:ffff::9:2", true},
      {"another /64", "[2001:db8:1:2::1]:1", "[2001:db8:1:3::1]:1", false},
      {"another host", "10.0.0.1:1", "10.0.0.2:1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh table per case with one send per address, so the second request succeeds only if it
    // counts as another client. The two numbers differ to keep the limit per number out of it.
    PhoneCodes codes({.sends_per_address = 1});
    ASSERT_TRUE(issued(codes.issue("+4915100000001", "", c.first, kStart)));
    EXPECT_EQ(issued(codes.issue("+4915100000002", "", c.second, kStart)), !c.shared);
  }
}

TEST(PhoneFloodTest, ATableFullOfVerificationsRefusesUntilTheyExpire) {
  PhoneCodes codes({.code_lifetime_seconds = 300, .sends_per_address = 100, .max_pending = 5});
  // Five numbers from five addresses, so neither of the other limits is near and only max_pending
  // = 5 can refuse the sixth.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(issued(codes.issue(fmt::format("+3361234567{}", i), "", fmt::format("10.0.1.{}:1", i), kStart)));
  const auto busy = codes.issue("+33612345679", "", "10.0.2.1:1", kStart + 299);
  ASSERT_FALSE(issued(busy));
  EXPECT_EQ(refusal(busy), PhoneCodes::Refusal::busy);
  EXPECT_EQ(codes.sizes().numbers, 5U);  // the refused number was not counted
  // A code issued at kStart with a lifetime of 300 still fills its place at 299 and is gone at
  // 300. The same call clears all five old entries, which leaves one pending.
  EXPECT_TRUE(issued(codes.issue("+33612345679", "", "10.0.2.1:1", kStart + 300)));
  EXPECT_EQ(codes.sizes().pending, 1U);
}

TEST(PhoneFloodTest, OnePhoneWrittenInDifferentWaysIsOneNumber) {
  PhoneCodes codes({.sends_per_window = 2});
  const auto first = codes.issue("+49 0151 1234-5678", "", "10.0.0.1:1", kStart);
  ASSERT_TRUE(issued(first));
  EXPECT_EQ(std::get<PhoneCodes::Issued>(first).number, "+4915112345678");
  const auto verified = codes.verify(std::get<PhoneCodes::Issued>(first).verification_id,
                                     std::get<PhoneCodes::Issued>(first).code, kStart);
  ASSERT_TRUE(std::holds_alternative<std::string>(verified));
  EXPECT_EQ(std::get<std::string>(verified), "+4915112345678");
  // Signing in with the first code does not give its send back: this is the second of the two
  // allowed, and the third is refused. Each request uses another address, so the refusal comes
  // from the number.
  ASSERT_TRUE(issued(codes.issue("+49 (0)151 12345678", "", "10.0.0.2:1", kStart)));
  const auto third = codes.issue("+4915112345678", "", "10.0.0.3:1", kStart);
  ASSERT_FALSE(issued(third));
  EXPECT_EQ(refusal(third), PhoneCodes::Refusal::rate_limited);
}

TEST(PhoneNumbersTest, NumbersTakeOneNormalForm) {
  struct Case {
    const char* typed;
    const char* normal;  // nullptr: refused
  };
  // The lower bound lies between five digits, refused, and six, accepted; sixteen are too many.
  // Spaces, dashes, dots and a bracketed zero are dropped, but a letter or a line break refuses
  // the whole text.
  const Case cases[] = {
      {"+4915112345678", "+4915112345678"},
      {"+49 0151 12345678", "+4915112345678"},
      {"  +49-151-123.456.78 ", "+4915112345678"},
      {"+1 (0)202 555 0100", "+12025550100"},
      {"+353 087 1234567", "+353871234567"},
      {"+39 06 1234 5678", "+390612345678"},  // Italy's leading zero belongs to the number
      {"+123456", "+123456"},
      {"015112345678", nullptr},
      {"+49151abc5678", nullptr},
      {"+12345", nullptr},
      {"+1234567890123456", nullptr},
      {"+49 0", nullptr},
      {"+", nullptr},
      {"", nullptr},
      {"+49\n15112345678", nullptr},
      {"+49 151 12345678 99999999999999999999", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto normal = auth::normal_phone_number(c.typed);
    if (c.normal == nullptr) {
      EXPECT_FALSE(normal) << *normal;
    } else {
      // The fallback text makes a wrongly refused number fail with a readable difference instead
      // of reading an empty result.
      EXPECT_EQ(normal.value_or("refused"), c.normal);
    }
  }
}

}  // namespace
}  // namespace auth_test
