// Session tokens on a clock the case moves: valid for their lifetime, renewed in its second half,
// refused once expired, and never taken from another signer or route.
#include <gtest/gtest.h>

#include "server/auth/IdentityToken.h"
#include "server/backend/SessionTokens.h"

namespace backend_test {
namespace {

// A seed that cannot be read fails the case through EXPECT_TRUE and yields default keys, so the
// case runs on to report its other checks instead of dereferencing an error.
auth::SigningKeys keys(const char* seed) {
  auto made = auth::SigningKeys::from_seed_text(seed);
  EXPECT_TRUE(made) << made.error();
  return made ? *made : auth::SigningKeys{};
}

constexpr const char* kSeed = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
constexpr const char* kOtherSeed = "HyAhIiMkJSYnKCkqKywtLi8wMTIzNDU2Nzg5Ojs8PT4=";
constexpr std::int64_t kStart = 1'800'000'000;
constexpr std::int64_t kLife = 1000;

TEST(SessionTokens, LastTheirLifetimeAndAreRenewedInItsSecondHalf) {
  const backend::SessionTokens tokens(keys(kSeed), kLife);
  const auto session = tokens.issue("123456789", kStart);
  EXPECT_EQ(session.expires_at, kStart + kLife);
  struct Case {
    std::int64_t at;
    bool valid;
    bool renew;
  };
  // The cases sit on the edges of a lifetime of 1000. At 500, exactly half, renewal is not yet
  // due, and at 501 it is. At 999 the token still passes, and at 1000 it is refused, so expires_at
  // is the first second at which the token no longer counts.
  for (const Case c : {Case{kStart, true, false}, Case{kStart + kLife / 2, true, false},
                       Case{kStart + kLife / 2 + 1, true, true}, Case{kStart + kLife - 1, true, true},
                       Case{kStart + kLife, false, false}}) {
    const auto checked = tokens.check(session.token, c.at);
    EXPECT_EQ(checked.ok(), c.valid) << c.at - kStart;
    // A refused token has no user id or expiry to compare, so the renew value of the expired case
    // is not looked at.
    if (!checked) continue;
    EXPECT_EQ(checked->user_id, "123456789");
    EXPECT_EQ(checked->expires_at, session.expires_at);
    EXPECT_EQ(tokens.due_for_renewal(*checked, c.at), c.renew) << c.at - kStart;
  }
}

TEST(SessionTokens, RefuseOtherSignersAndRoutes) {
  const backend::SessionTokens tokens(keys(kSeed), kLife);
  const backend::SessionTokens other(keys(kOtherSeed), kLife);
  EXPECT_FALSE(tokens.check(other.issue("1", kStart).token, kStart));
  // Signed with the same secret and within its lifetime at kStart, so the key and the clock give
  // no ground for refusing it.
  const auto phone = auth::IdentityToken::sign({.subject = "user:1", .route = "phone", .name = "1", .email = "", .phone = "",
                                                .issued_at = kStart, .expires_at = kStart + kLife},
                                               keys(kSeed).secret);
  EXPECT_FALSE(tokens.check(phone, kStart)) << "a sign-in token is no session, even under the same key";
  EXPECT_FALSE(tokens.check("", kStart));
}

}  // namespace
}  // namespace backend_test
