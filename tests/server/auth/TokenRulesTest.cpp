// The token format, the form reading rules and the routes, without a socket.
#include <gtest/gtest.h>

#include "server/auth/AuthRoutes.h"
#include "server/auth/FormFields.h"
#include "server/auth/IdentityToken.h"
#include "server/auth/SigningKeys.h"
#include "server/auth/SocialStandIn.h"
#include "server/transport/socketio/HttpMessage.h"

namespace auth_test {
namespace {

using auth::IdentityClaims;
using auth::IdentityToken;

auth::SigningKeys keys_from(const char* seed) { return auth::SigningKeys::from_seed_text(seed).value(); }

TEST(IdentityTokenTest, OnlyAnIntactUnexpiredTokenOfTheKeyVerifies) {
  const auto keys = keys_from("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=");
  const auto other = keys_from("HwAeAR0CHAMbBBoFGQYYBxcIFgkVChQLEwwSDREOEA8=");
  // The fields are subject, route, name, e-mail, phone, issue time and expiry time, in that order.
  // The token runs from 100 to 200, so a check at 150 falls inside. The quotes in the name have to
  // survive being written into the token and read back.
  const IdentityClaims claims{"google:1", "google", "Ana \"A\" Lima", "a@x", "", 100, 200};
  const auto token = IdentityToken::sign(claims, keys.secret);
  const auto verified = IdentityToken::verify(token, keys.public_key, 150);
  ASSERT_TRUE(verified) << verified.error();
  EXPECT_EQ(*verified, claims);

  const auto dot = token.rfind('.');
  struct Case {
    const char* what;
    std::string token;
    std::int64_t now;
    const auth::PublicKey* key;
  };
  // Apart from the first row, each is checked at 150, a time at which the intact token verifies,
  // so the refusal cannot come from the clock. The first row is checked at 200, the expiry time
  // itself, which already counts as expired. The last row adds a full kMaxLength characters, so it
  // passes the limit whatever the token's own length.
  const Case refused[] = {
      {"expired", token, 200, &keys.public_key},
      {"other key", token, 150, &other.public_key},
      {"signature cut", token.substr(0, token.size() - 2), 150, &keys.public_key},
      {"claims of another token", IdentityToken::sign({"google:2", "google", "Bo", "", "", 100, 900}, keys.secret).substr(0, dot) +
                                      token.substr(dot), 150, &keys.public_key},
      {"no version", token.substr(3), 150, &keys.public_key},
      {"empty", "", 150, &keys.public_key},
      {"too long", token + std::string(IdentityToken::kMaxLength, 'A'), 150, &keys.public_key},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(IdentityToken::verify(c.token, *c.key, c.now));
  }
}

TEST(FormFieldsTest, ReadsFormEncodingAndRefusesWhatIsNot) {
  // A plus sign decodes to a space, while %2B decodes to a plus sign, so 12%2B3 reads as 12+3. A
  // name without an equals sign is a field with an empty value.
  const auto form = auth::FormFields::parse("name=Ana+Lima&code=12%2B3&empty=&flag");
  ASSERT_TRUE(form) << form.error();
  EXPECT_EQ(form->get("name"), "Ana Lima");
  EXPECT_EQ(form->get("code"), "12+3");
  EXPECT_TRUE(form->has("empty"));
  EXPECT_EQ(form->get("flag"), "");
  // get answers empty text for a missing field as well as for an empty one; only has can tell the
  // two apart.
  EXPECT_EQ(form->get("missing"), "");
  // A repeated name is refused rather than resolved to its first or last value. The other two are
  // escapes without two hex digits: zz is not hex, and the last percent sign has nothing after it.
  for (const char* bad : {"a=1&a=2", "a=%zz", "a=%"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(auth::FormFields::parse(bad));
  }
}

TEST(TestIdentityTest, ASettingNamesAnIdAndANameAtLeast) {
  const auto full = auth::TestIdentity::parse("7,Ana,a@x,http://p/a.png");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->picture_url, "http://p/a.png");
  // In order: nothing at all, no name, an empty id, an empty name, a fifth field where four are
  // the most, and a line break inside the name.
  for (const char* bad : {"", "7", ",Ana", "7,", "1,2,3,4,5", "7,An\na"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(auth::TestIdentity::parse(bad));
  }
}

class NoSender final : public auth::CodeSender {
 public:
  void send(const std::string&, const std::string&) override {}
};

// Body and remote address stay at their defaults, as the targets are what the case varies.
transport::socketio::HttpRequest request(const char* method, const char* target) {
  transport::socketio::HttpRequest made;
  made.method = method;
  made.target = target;
  return made;
}

TEST(AuthRoutesTest, ATargetThatIsNoPathIsNotFound) {
  const auto keys = keys_from("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=");
  auth::PhoneCodes phone_codes({});
  NoSender sender;
  auth::SocialStandIn google("google", std::nullopt);
  auth::SocialStandIn facebook("facebook", std::nullopt);
  const auth::AuthRoutes routes({.keys = keys, .token_lifetime_seconds = 3600, .phone_codes = phone_codes,
                                 .sender = sender, .google = google, .facebook = facebook,
                                 .clock = [] { return std::int64_t{1'750'000'000}; }, .metrics = [] { return std::string(); }});
  for (const char* method : {"GET", "POST"}) {
    for (const char* target : {"?x", "", "*", "google", "google/authorize", "http://127.0.0.1/google"}) {
      EXPECT_EQ(routes.handle(request(method, target)).status, 404u) << method << " " << target;
    }
  }
  // The query is left out when the route is looked up, and the provider's page opens even though
  // no identity has been set.
  EXPECT_EQ(routes.handle(request("GET", "/google?x")).status, 200u);
}

}  // namespace
}  // namespace auth_test
