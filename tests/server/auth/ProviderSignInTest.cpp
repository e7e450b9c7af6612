// The Google and Facebook stand-ins over real HTTP: the identity comes from a setting or the
// page, authorising hands out a one-use credential, and redeeming it signs that identity in.
#include <boost/json.hpp>
#include <future>

#include "common/JsonRules.h"
#include "server/auth/IdentityToken.h"
#include "tests/server/auth/AuthHttp.h"

namespace auth_test {
namespace {

namespace json = boost::json;

// An absent key and a value that is not a string both come back as empty text, so a caller that
// needs the value has to check for emptiness before it goes on.
std::string text(const json::object& object, const char* key) {
  const auto* value = object.if_contains(key);
  return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

class ProviderSignIn : public AuthHttp {};

TEST_F(ProviderSignIn, TheConfiguredIdentitySignsInOncePerCredential) {
  auth::AuthSettings settings;
  // The setting lists id, name and e-mail, separated by commas. The id g-17 comes back as the
  // subject google:g-17, because the provider's name is put in front of it.
  settings.google_identity = auth::TestIdentity::parse("g-17,Ana Lima,ana@example.com").value();
  ASSERT_NO_FATAL_FAILURE(start(settings));

  const auto grant = ok(post("/google/authorize", {}));
  EXPECT_EQ(text(grant, "display_name"), "Ana Lima");
  const auto credential = text(grant, "credential");
  // An empty credential has to end the case here, since the refusals further down would otherwise
  // pass for the wrong reason.
  ASSERT_FALSE(credential.empty());
  const auto user = ok(post("/google/sign-in", {{"credential", credential}}));
  const auto claims = auth::IdentityToken::verify(text(user, "identity_token"), service_->public_key(), now_);
  ASSERT_TRUE(claims) << claims.error();
  EXPECT_EQ(claims->subject, "google:g-17");
  EXPECT_EQ(claims->route, "google");
  EXPECT_EQ(claims->name, "Ana Lima");
  EXPECT_EQ(claims->email, "ana@example.com");

  struct Case {
    const char* what;
    const char* path;
    std::string credential;
  };
  // The third credential comes from a new Google authorisation and has not been redeemed, so the
  // provider it is offered to is the one reason left to refuse it. The first was already spent by
  // the sign-in above.
  const Case refused[] = {{"used again", "/google/sign-in", credential},
                          {"made up", "/google/sign-in", "guess"},
                          {"another provider's", "/facebook/sign-in", text(ok(post("/google/authorize", {})), "credential")}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(post(c.path, {{"credential", c.credential}}).status, 401);
  }
  const auto stale = text(ok(post("/google/authorize", {})), "credential");
  // The clock moves by exactly the lifetime, which pins the boundary: a credential handed out at
  // second t is already refused at t plus the lifetime, not one second later.
  now_ += auth::SocialStandIn::kCredentialLifetime;
  EXPECT_EQ(post("/google/sign-in", {{"credential", stale}}).status, 401);
}

TEST_F(ProviderSignIn, WithoutAnIdentityTheSignInIsCancelledUntilThePageChoosesOne) {
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(post("/facebook/authorize", {}).status, 409);
  const auto page = get("/facebook");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("action=\"/facebook/choose\""), std::string::npos);

  // A bad choice changes nothing; a good one is shown escaped and signs in from then on.
  EXPECT_NE(post("/facebook/choose", {{"id", ""}, {"name", "x"}}).body.find("needs an id"), std::string::npos);
  // Still 409, which shows that the choice with an empty id was not kept as an identity.
  EXPECT_EQ(post("/facebook/authorize", {}).status, 409);
  const auto chosen = post("/facebook/choose", {{"id", "fb-9"}, {"name", "<b>Bo</b> & Co"}});
  EXPECT_NE(chosen.body.find("&lt;b&gt;Bo&lt;/b&gt; &amp; Co"), std::string::npos) << chosen.body;
  // Checked apart from the escaped form, as a page could hold both the escaped name and the raw
  // one.
  EXPECT_EQ(chosen.body.find("<b>Bo</b>"), std::string::npos);
  const auto grant = ok(post("/facebook/authorize", {}));
  const auto user = ok(post("/facebook/sign-in", {{"credential", text(grant, "credential")}}));
  // Escaping belongs to the HTML page alone: the JSON answer carries the name exactly as it was
  // chosen.
  EXPECT_EQ(text(user, "display_name"), "<b>Bo</b> & Co");
  EXPECT_EQ(text(user, "user_id"), "facebook:fb-9");
}

TEST_F(ProviderSignIn, TheKeyPairSurvivesARestartAndASeedSettingReplacesIt) {
  ASSERT_NO_FATAL_FAILURE(start());
  const auto first = service_->public_key();
  service_->stop();
  ASSERT_NO_FATAL_FAILURE(start());
  // The second start has to find the pair that the first one left behind; a newly made pair would
  // give another public key and void the tokens signed before the restart.
  EXPECT_EQ(service_->public_key(), first);
  service_->stop();

  auth::AuthSettings seeded;
  seeded.signing_seed = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
  ASSERT_NO_FATAL_FAILURE(start(seeded));
  EXPECT_NE(service_->public_key(), first);
  // The published file has to follow the seed too, because those who verify tokens read the key
  // from there and would otherwise still hold the first one.
  const auto published = auth::read_public_key_file(folder_ / "auth" / "identity.pub");
  ASSERT_TRUE(published);
  EXPECT_EQ(*published, service_->public_key());

  // A seed that cannot be read makes opening fail, rather than falling back to the key pair
  // already stored.
  seeded.signing_seed = "not base64!";
  EXPECT_FALSE(auth::AuthService::open(seeded, [] { return 0; }));
}

TEST_F(ProviderSignIn, TheHttpClientAnswersStatusZeroWhenNoServiceAnswers) {
  // Nothing listens on port 1 of the loopback.
  for (const std::string& url : {std::string("http://127.0.0.1:1/healthz"), std::string("https://127.0.0.1/healthz"), std::string("not a url")}) {
    SCOPED_TRACE(url);
    std::promise<services::HttpResponse> answer;
    // The promise keeps a value that is set before the future is taken from it, so an answer that
    // arrives at once is not lost. The bounded wait turns a missing callback into a failure
    // instead of a hang.
    http_.get(url, [&answer](const services::HttpResponse& response) { answer.set_value(response); });
    auto future = answer.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(future.get().status, 0);
  }
}

}  // namespace
}  // namespace auth_test
