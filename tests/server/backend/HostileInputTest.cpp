// What a hostile or careless client sends: SQL in a field is stored as the text it is, fields
// past their bounds, too many fields or too big a body are refused with a clear message, and a
// password reaches neither the log nor the database.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/server/backend/BackendProgram.h"

namespace backend_test {
namespace {

class HostileInput : public BackendProgram {};

// Valid as it stands: the cases copy it and change one thing, so a refusal can be put down to that
// change.
const Fields kAna = {{"email", "ana@example.com"}, {"password", "secret-pass"}, {"name", "Ana"},
                     {"mobile_no", "9876543210"}, {"referal", ""}};

TEST_P(HostileInput, SqlInAFieldIsStoredAsTheTextItIs) {
  Fields fields = kAna;
  // The quote and bracket would end a value pasted into an INSERT and let the DROP run as a
  // statement of its own.
  fields["name"] = "Robert'); DROP TABLE backend_users;--";
  fields["email"] = "x'or'1'='1@example.com";
  ASSERT_EQ(post("api/registration", fields).text("status"), "1");
  const auto in = post("api/login", {{"email", fields["email"]}, {"password", "secret-pass"}});
  ASSERT_EQ(in.text("status"), "1") << in.body;
  EXPECT_EQ(std::string(in.json.at("data").at("name").as_string()), fields["name"]);
  // Pasted into a query, this condition would hold for every row and could log in as the account
  // above.
  EXPECT_EQ(post("api/login", {{"email", "' OR '1'='1"}, {"password", "' OR '1'='1"}}).text("status"), "0");
  // Read through a separate connection, which shows the stored text itself. The query working at
  // all shows that the table was not dropped.
  const auto rows = storage()->query("SELECT name FROM backend_users");
  ASSERT_TRUE(rows) << rows.error();
  ASSERT_EQ(rows->size(), 1U);
  EXPECT_EQ(rows->front().text("name").value_or(""), fields["name"]);
}

TEST_P(HostileInput, FieldsPastTheirBoundsAreRefusedWithAClearMessage) {
  struct Case {
    const char* field;
    std::string value;
    const char* message;
  };
  // Each length is one past its bound: 65 against 64, 250 plus the five of @x.io against 254, and
  // 129 against 128. The byte \xff can never appear in valid UTF-8.
  for (const Case& bad : {Case{"name", std::string(65, 'n'), "the field name is too long (at most 64 characters)"},
                          Case{"email", std::string(250, 'e') + "@x.io", "the field email is too long (at most 254 characters)"},
                          Case{"password", std::string(129, 'p'), "the field password is too long (at most 128 characters)"},
                          Case{"mobile_no", "98765 43210", "the field mobile_no holds characters it may not"},
                          Case{"name", "Ana\nAdmin", "the field name holds characters it may not"},
                          Case{"name", "Ana\xff", "the field name holds characters it may not"},
                          Case{"referal", "A'B", "the field referal holds characters it may not"}}) {
    Fields fields = kAna;
    fields[bad.field] = bad.value;
    const auto refused = post("api/registration", fields);
    EXPECT_EQ(refused.text("status"), "0") << bad.field;
    EXPECT_EQ(refused.text("message"), bad.message) << bad.field;
  }
  // Sixty-four characters of four bytes each fit.
  Fields wide = kAna;
  std::string name;
  for (int i = 0; i < 64; ++i) name += "\xF0\x9F\x8E\xB2";
  wide["name"] = name;
  // The name is 256 bytes long, so a bound counted in bytes instead of characters would refuse it.
  EXPECT_EQ(post("api/registration", wide).text("status"), "1");

  Fields many = kAna;
  // Twelve extra fields on top of the five in kAna make seventeen, one past the limit.
  for (int i = 0; i < 12; ++i) many["extra" + std::to_string(i)] = "x";
  EXPECT_EQ(post("api/registration", many).text("message"), "too many form fields (at most 16)");
  Fields huge = kAna;
  huge["name"] = std::string(9000, 'n');
  // Too big a body is refused by HTTP status, whereas the overlong name above gets a message in
  // the JSON answer.
  EXPECT_EQ(post("api/registration", huge).status, 413);
  const auto rows = storage()->query("SELECT COUNT(*) AS n FROM backend_users");
  ASSERT_TRUE(rows);
  // The one row is the wide name's registration, so none of the refused forms was stored. The
  // fallback of -1 makes an unreadable count fail.
  EXPECT_EQ(rows->front().int64("n").value_or(-1), 1);
}

TEST_P(HostileInput, OnlyTheFrontScriptsRoutesAnswerAndOnlyToPosts) {
  EXPECT_EQ(post("api/no_such_route", {}).status, 404);
  // Dots in a route are not resolved, so this does not lead to api/login.
  EXPECT_EQ(post("api/user_data/../login", {}).status, 404);
  EXPECT_EQ(get("/admin/index.php?api/login").status, 405);
  // Another script's name is not a route of the front script. If it were counted among the others,
  // that counter would read 3 below.
  EXPECT_EQ(get("/admin/other.php?api/login").status, 404);
  const auto health = get("/healthz");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body, "ok\n");
  // The reply is not looked at; the call is made for the refused login it adds to the counter.
  post("api/login", {{"email", "nobody@example.com"}, {"password", "whatever-pass"}});
  // The GET and the unknown e-mail; the two unknown routes count as others.
  const auto metrics = get("/metrics");
  for (const char* counted : {"backend_answers_total{route=\"api/login\",outcome=\"refused\"} 2",
                              "backend_answers_total{route=\"other\",outcome=\"refused\"} 2"}) {
    EXPECT_NE(metrics.body.find(counted), std::string::npos) << counted << " in " << metrics.body;
  }
}

TEST_P(HostileInput, APasswordReachesNeitherTheLogNorTheDatabase) {
  const std::string password = "Tr0ub4dor&3-unmistakable";
  Fields fields = kAna;
  fields["password"] = password;
  ASSERT_EQ(post("api/registration", fields).text("status"), "1");
  EXPECT_EQ(post("api/login", {{"email", "ana@example.com"}, {"password", password}}).text("status"), "1");
  EXPECT_EQ(post("api/login", {{"email", "ana@example.com"}, {"password", password + "?"}}).text("status"), "0");
  // At 224 characters this is past the bound of 128, so it takes the path that refuses a field for
  // its length, where the value must not end up in a log line either.
  EXPECT_EQ(post("api/login", {{"email", "ana@example.com"}, {"password", std::string(200, 'q') + password}}).text("status"), "0");
  // The program is ended before its log is read, so that lines written during shutdown are
  // searched as well.
  EXPECT_EQ(program_->end(SIGTERM), 0);
  const std::string said = log();
  // log gives empty text when the file cannot be read, so a line known to be there has to be found
  // first; otherwise the missing password would prove nothing.
  EXPECT_NE(said.find("logged in"), std::string::npos) << said;
  // Searching for the start of the password also catches a log line that cuts it short.
  EXPECT_EQ(said.find("Tr0ub4dor"), std::string::npos) << said;
  const auto rows = storage()->query("SELECT password_hash FROM backend_users");
  ASSERT_TRUE(rows && rows->size() == 1);
  const std::string hash = rows->front().text("password_hash").value_or("");
  EXPECT_TRUE(hash.starts_with("$argon2id$")) << hash;
  EXPECT_EQ(hash.find("Tr0ub4dor"), std::string::npos);
}

// Cases written with TEST_P need this to run: it supplies the drivers that the suite is repeated
// for.
BACKEND_INSTANTIATE(HostileInput);

}  // namespace
}  // namespace backend_test
