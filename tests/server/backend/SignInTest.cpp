// Every way into an account through the real program: registration and e-mail login, a verified
// phone number or Google e-mail with the sign-in service's token, a guest id with the secret its
// first login handed out, and a Facebook id with its token.
#include <gtest/gtest.h>

#include "tests/server/backend/BackendProgram.h"

namespace backend_test {
namespace {

// A lookup that finds nothing gives a marker instead of throwing, so the failed comparison prints
// what went wrong. "<no data>" means the reply has no data object. "<missing>" means the key is
// absent or its value is not a string, so a number counts as missing too.
std::string data_text(const Reply& reply, const char* key) {
  const auto* data = reply.json.if_contains("data");
  if (data == nullptr || !data->is_object()) return "<no data>";
  const auto* value = data->get_object().if_contains(key);
  return value != nullptr && value->is_string() ? std::string(value->get_string()) : "<missing>";
}

// It adds nothing to the fixture. The cases and the instantiation at the end need a suite name of
// their own.
class SignIn : public BackendProgram {};

TEST_P(SignIn, RegistrationChecksItsFieldsAndTheLoginHandsOutTheWholeRecord) {
  const Fields good = {{"email", "Ana@Example.com"}, {"password", "secret-pass"}, {"name", "Ana"},
                       {"mobile_no", "9876543210"}, {"referal", ""}};
  struct Case {
    const char* field;
    const char* value;
    const char* message;
  };
  // Two of the values stop one short of the limit: "7chars!" has seven characters where eight are
  // needed, and "987654321" has nine digits where the good number has ten.
  for (const Case& bad : {Case{"name", "", "Please provide UserId"}, Case{"email", "no-at-sign", "enter a valid e-mail address"},
                          Case{"password", "7chars!", "Password limit min 8 digits"},
                          Case{"mobile_no", "987654321", "enter a valid mobile number"},
                          Case{"referal", "NOSUCHCODE", "the referral code is unknown"}}) {
    // Each round starts from a fresh copy of the good fields and spoils one of them, so the
    // message can only be about that field.
    Fields fields = good;
    fields[bad.field] = bad.value;
    const auto refused = post("api/registration", fields);
    // A refusal is still an HTTP 200. The outcome is in the body's status, as the string "0" or
    // "1", so clients must read that and not the HTTP code.
    EXPECT_EQ(refused.status, 200) << bad.field;
    EXPECT_EQ(refused.text("status"), "0") << bad.field;
    EXPECT_EQ(refused.text("message"), bad.message) << bad.field;
  }
  // This also shows that the refused attempts stored nothing: the same e-mail and number are still
  // free.
  EXPECT_EQ(post("api/registration", good).text("status"), "1");
  // Each retry changes one of the two unique fields, so the other alone causes the clash: first
  // the e-mail is repeated with a new number, then the number with a new e-mail.
  Fields again = good;
  again["mobile_no"] = "9876543211";
  EXPECT_EQ(post("api/registration", again).text("message"), "this e-mail address is already registered");
  again = good;
  again["email"] = "other@example.com";
  EXPECT_EQ(post("api/registration", again).text("message"), "this mobile number is already registered");

  // Only the case of the last letter differs, so passwords are compared exactly, unlike the e-mail
  // address.
  const auto wrong = post("api/login", {{"email", "ana@example.com"}, {"password", "secret-pasS"}});
  EXPECT_EQ(wrong.text("status"), "0");
  EXPECT_NE(wrong.body.find("login failed"), std::string::npos) << wrong.body;
  // The login reply carries its status twice, at the top level and inside login_status, and the
  // two must agree on failure as well as on success.
  EXPECT_EQ(wrong.json.at("login_status").at("status"), "0");
  EXPECT_TRUE(wrong.text("session_token").empty());
  // An unknown address gets the same "login failed" wording as a wrong password.
  const auto nobody = post("api/login", {{"email", "nobody@example.com"}, {"password", "secret-pass"}});
  EXPECT_NE(nobody.body.find("login failed"), std::string::npos) << nobody.body;

  const auto in = post("api/login", {{"email", "ANA@example.com"}, {"password", "secret-pass"}});
  ASSERT_EQ(in.text("status"), "1") << in.body;
  EXPECT_EQ(in.json.at("login_status").at("status"), "1");
  EXPECT_FALSE(in.text("session_token").empty());
  // Each key has to hold a string, even when it is empty. The balance is therefore the text "0"
  // and not a number.
  for (const char* key : {"user_id", "name", "avatar", "email", "mobile_no", "referal_code", "address", "city", "state",
                          "pin_code", "balance", "pan_status", "bank_status", "mail_verified"}) {
    EXPECT_NE(data_text(in, key), "<missing>") << key;
  }
  EXPECT_EQ(data_text(in, "email"), "ana@example.com");
  EXPECT_EQ(data_text(in, "mobile_no"), "9876543210");
  EXPECT_EQ(data_text(in, "balance"), "0");
  EXPECT_EQ(data_text(in, "user_id").size(), 9U);

  // Ana's referral code brings a new account in; the restored record leaves out the login's KYC keys.
  Fields invited = {{"email", "bo@example.com"}, {"password", "bo-password"}, {"name", "Bo"},
                    {"mobile_no", "9000000001"}, {"referal", data_text(in, "referal_code")}};
  EXPECT_EQ(post("api/registration", invited).text("status"), "1");
  const auto restored = post("api/user_data", {{"user_id", data_text(in, "user_id")}, {"session_token", in.text("session_token")}});
  EXPECT_EQ(data_text(restored, "name"), "Ana");
  EXPECT_EQ(data_text(restored, "pan_status"), "<missing>");
}

TEST_P(SignIn, TenWrongPasswordsHoldBackThatEMailsLoginsForAWhile) {
  registered("ana@example.com", "secret-pass", "9876543210");
  registered("bo@example.com", "bo-password", "9876543211");
  // Each of the ten failures still gets the ordinary message. The hold shows only from the next
  // attempt on, so a limit of nine would already break this loop.
  for (int i = 0; i < 10; ++i) {
    const auto wrong = post("api/login", {{"email", "ana@example.com"}, {"password", "guess-" + std::to_string(i)}});
    EXPECT_EQ(wrong.text("message"), "login failed: wrong e-mail or password") << i;
  }
  // The password is right this time and is refused all the same, so the hold is checked whatever
  // the password. The capitals show that attempts are counted per address regardless of case, so
  // changing the spelling does not start a new count.
  const auto held = post("api/login", {{"email", "ANA@example.com"}, {"password", "secret-pass"}});
  EXPECT_EQ(held.text("status"), "0");
  EXPECT_EQ(held.text("message"), "login failed: too many failed attempts for this e-mail; try again later");
  EXPECT_EQ(post("api/login", {{"email", "bo@example.com"}, {"password", "bo-password"}}).text("status"), "1")
      << "another address is not held back";
}

TEST_P(SignIn, APhoneLoginNeedsTheSignInServicesTokenForThatNumber) {
  const std::string number = "9123456789";
  // With neither a password nor a token, knowing the number is not enough to get in.
  const auto without = post("api/login", {{"email", number}});
  EXPECT_EQ(without.text("status"), "0");
  EXPECT_NE(without.body.find("login failed"), std::string::npos) << without.body;
  struct Case {
    const char* what;
    std::string token;
  };
  // A signer whose secret is not the program's, used below for a token that is right in all but
  // its signature.
  auth::SigningKeys stranger;
  stranger.secret.fill(7);
  // The first four tokens each go wrong in one way for the number 9123456789, which tokens carry
  // as +919123456789. One ends in 80 instead of 89, one has +1 in place of +91, one has the right
  // number but comes by the google route, and one is complete and expires far ahead but is signed
  // with the stranger's secret. The last cannot be read as a token at all.
  for (const Case& bad :
       {Case{"another number", identity_token("phone", "phone:+919123456780", "+919123456780", "", "+919123456780")},
        Case{"another country", identity_token("phone", "phone:+19123456789", "+19123456789", "", "+19123456789")},
        Case{"another route", identity_token("google", "google:1", "+919123456789", "", "+919123456789")},
        Case{"a forged signature", auth::IdentityToken::sign({.subject = "phone:+919123456789", .route = "phone",
                                                              .name = "+919123456789", .email = "", .phone = "+919123456789",
                                                              .issued_at = 0, .expires_at = 4'000'000'000},
                                                             stranger.secret)},
        Case{"not a token", "v1.bogus.bogus"}}) {
    const auto refused = post("api/login", {{"email", number}, {"identity_token", bad.token}});
    EXPECT_EQ(refused.text("status"), "0") << bad.what;
    EXPECT_NE(refused.body.find("login failed"), std::string::npos) << bad.what << ": " << refused.body;
  }
  // The table is read directly because a login that was refused after creating its account would
  // look the same from its reply.
  const auto count = storage()->query("SELECT COUNT(*) AS n FROM backend_users");
  ASSERT_TRUE(count);
  // The fallback of -1 makes an unreadable count fail here instead of passing for zero.
  EXPECT_EQ(count->front().int64("n").value_or(-1), 0) << "no refused login made an account";

  // One token serves both logins below, so using it does not use it up.
  const std::string token = identity_token("phone", "phone:+919123456789", "+919123456789", "", "+919123456789");
  const auto first = post("api/login", {{"email", number}, {"identity_token", token}});
  ASSERT_EQ(first.text("status"), "1") << first.body;
  EXPECT_EQ(data_text(first, "mobile_no"), number);
  const auto second = post("api/login", {{"email", number}, {"identity_token", token}});
  EXPECT_EQ(data_text(second, "user_id"), data_text(first, "user_id")) << "the same number signs in to the same account";
  // Nine digits are refused even though the token itself has just been accepted twice.
  EXPECT_EQ(post("api/login", {{"email", "912345678"}, {"identity_token", token}}).text("status"), "0");
}

TEST_P(SignIn, AGoogleLoginNeedsATokenForThatEMailAndFindsTheRegisteredAccount) {
  const Account ana = registered("ana@example.com", "secret-pass", "9876543210");
  const auto mismatch = post("api/login", {{"email", "ana@example.com"},
                                           {"identity_token", identity_token("google", "google:7", "Eve", "eve@example.com", "")}});
  EXPECT_NE(mismatch.body.find("login failed"), std::string::npos) << mismatch.body;
  // This account was registered with a password and has never seen the subject google:8. It is
  // found by the e-mail alone, again regardless of case, so both ways in lead to the same user_id.
  const auto in = post("api/login", {{"email", "ana@example.com"},
                                     {"identity_token", identity_token("google", "google:8", "Ana G", "Ana@Example.com", "")}});
  ASSERT_EQ(in.text("status"), "1") << in.body;
  EXPECT_EQ(data_text(in, "user_id"), ana.user_id);
  // No account has this address yet, so the login creates one and takes its name from the token.
  const auto fresh = post("api/login", {{"email", "cy@example.com"},
                                        {"identity_token", identity_token("google", "google:9", "Cy", "cy@example.com", "")}});
  ASSERT_EQ(fresh.text("status"), "1") << fresh.body;
  EXPECT_EQ(data_text(fresh, "name"), "Cy");
  EXPECT_NE(data_text(fresh, "user_id"), ana.user_id);
  // The name has 80 characters. The login still succeeds, and the part of the address before the @
  // becomes the name.
  const auto long_name = post("api/login", {{"email", "dee@example.com"},
                                            {"identity_token", identity_token("google", "google:10", std::string(80, 'z'),
                                                                              "dee@example.com", "")}});
  EXPECT_EQ(data_text(long_name, "name"), "dee") << "a name too long to store gives way to the e-mail's";
}

TEST_P(SignIn, AGuestIdIsAClaimThatItsFirstLoginsSecretProvesLater) {
  // The device's own total_winning is sent along to show that it has no effect: the balance read
  // back below is 20000, not 99999999.
  const Fields claim = {{"user_id", "482913"}, {"name", "Guest"}, {"total_winning", "99999999"}, {"avatar_url", "01"}};
  const auto first = post("login/social_login", claim);
  ASSERT_EQ(first.text("status"), "1") << first.body;
  EXPECT_EQ(first.text("user_id"), "482913");
  const std::string secret = first.text("guest_secret");
  ASSERT_FALSE(secret.empty());
  const auto record = post("api/user_data", {{"user_id", "482913"}, {"session_token", first.text("session_token")}});
  EXPECT_EQ(data_text(record, "balance"), "20000") << "the server's opening balance, not the device's";

  // A missing secret and a wrong one get different messages, so a device can tell that the id is
  // already taken from having sent the wrong proof.
  Fields again = claim;
  EXPECT_EQ(post("login/social_login", again).text("message"), "this guest id is taken: its guest secret is needed");
  again["guest_secret"] = secret + "x";
  EXPECT_EQ(post("login/social_login", again).text("message"), "wrong guest secret");
  again["guest_secret"] = secret;
  const auto back = post("login/social_login", again);
  EXPECT_EQ(back.text("status"), "1") << back.body;
  EXPECT_EQ(back.text("user_id"), "482913");
  // The device has to keep the secret from its first login, since later replies leave it empty.
  EXPECT_TRUE(back.text("guest_secret").empty()) << "the secret is handed out once";
  EXPECT_FALSE(back.text("session_token").empty());

  // These ids have five digits, seven digits, a leading zero, a value of 999999, a letter, and
  // nothing at all. As 999999 is refused as well, having six digits is not enough to make a guest
  // id.
  for (const char* id : {"99999", "1000000", "012345", "999999", "12345a", ""}) {
    Fields bad = claim;
    bad["user_id"] = id;
    EXPECT_EQ(post("login/social_login", bad).text("status"), "0") << id;
  }
}

TEST_P(SignIn, AFacebookIdNeedsItsToken) {
  const Fields fields = {{"user_id", "10987654321"}, {"name", "Fay"}, {"avatar_url", "http://pictures.test/fay.png"},
                         {"total_winning", "20000"}};
  EXPECT_EQ(post("login/social_login", fields).text("status"), "0") << "without a token it is a guest id, and not one";
  // A Facebook token for user 5 does not open the account of user 10987654321: the id after
  // "facebook:" must equal the user_id sent.
  Fields other = fields;
  other["identity_token"] = identity_token("facebook", "facebook:5", "Fay", "", "");
  EXPECT_EQ(post("login/social_login", other).text("status"), "0");
  Fields right = fields;
  right["identity_token"] = identity_token("facebook", "facebook:10987654321", "Fay", "", "");
  const auto in = post("login/social_login", right);
  ASSERT_EQ(in.text("status"), "1") << in.body;
  EXPECT_EQ(in.text("user_id"), "10987654321");
  const auto record = post("api/user_data", {{"user_id", "10987654321"}, {"session_token", in.text("session_token")}});
  EXPECT_EQ(data_text(record, "avatar"), "http://pictures.test/fay.png");
  // The 20000 the device claims is ignored here too, and unlike a guest this account opens with
  // nothing.
  EXPECT_EQ(data_text(record, "balance"), "0");
}

// TEST_P only defines the cases. Without an instantiation none of them would run.
BACKEND_INSTANTIATE(SignIn);

}  // namespace
}  // namespace backend_test
