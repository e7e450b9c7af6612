// Values, parameters and statements behave the same on both drivers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "StoreFixture.h"

namespace store_test {
namespace {

using store::Blob;
using store::Value;
using ValuesTest = StoreTest;

// Holds the values 0 to 255 once each, so zero bytes, quotes and backslashes are all covered by
// one blob.
Blob every_byte() {
  Blob bytes(256);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

// Each case is stored with its index as id and read back in id order, so answer[id] belongs to
// cases[id].
TEST_P(ValuesTest, EveryKindRoundTripsThroughTypedColumns) {
  exec("CREATE TABLE v (id BIGINT PRIMARY KEY, i BIGINT, r DOUBLE PRECISION, t TEXT, b BYTEA)");
  struct Case {
    Value i, r, t, b;
  };
  // The values sit at the edges of each type: both int64 limits, doubles with no exact binary form
  // such as 0.1, the smallest denormal and infinity. Empty text and an empty blob must not come
  // back as NULL, and '7' must stay text or blob beside the integer 7. The long entries are 100000
  // characters and 1 MiB; the last row is all NULL apart from its id.
  const std::vector<Case> cases = {
      {std::numeric_limits<std::int64_t>::min(), 0.1, "", Blob{}},
      {std::numeric_limits<std::int64_t>::max(), 1.0 / 3.0, "it's \"quoted\" \\ back", every_byte()},
      {0, 1e300, "caf\xC3\xA9 \xF0\x9F\x8E\xB2", Blob{0}},
      {-1, -2.5e-300, "line\nbreak\ttab", Blob{0xff, 0x00, 0x27, 0x5c}},
      {42, std::numeric_limits<double>::infinity(), std::string(100000, 'x'), Blob(1 << 20, 0xab)},
      {7, std::numeric_limits<double>::denorm_min(), "7", Blob{'7'}},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (std::size_t id = 0; id < cases.size(); ++id) {
    const auto& c = cases[id];
    exec("INSERT INTO v (id, i, r, t, b) VALUES (?1, ?2, ?3, ?4, ?5)", {static_cast<std::int64_t>(id), c.i, c.r, c.t, c.b});
  }
  const auto answer = rows("SELECT id, i, r, t, b FROM v ORDER BY id");
  // This has to stop the test on a mismatch, because the loop below indexes answer by case number.
  ASSERT_EQ(answer.size(), cases.size());
  for (std::size_t id = 0; id < cases.size(); ++id) {
    const auto& row = answer[id];
    const auto& c = cases[id];
    EXPECT_EQ(row.columns(), (std::vector<std::string>{"id", "i", "r", "t", "b"}));
    // The fallback -1 equals no id, so a failed read shows up as a mismatch.
    EXPECT_EQ(row.int64(0).value_or(-1), static_cast<std::int64_t>(id));
    const std::vector<std::pair<std::string, Value>> columns = {{"i", c.i}, {"r", c.r}, {"t", c.t}, {"b", c.b}};
    for (const auto& [column, expected] : columns) {
      const auto got = row.value(column);
      ASSERT_TRUE(got.ok()) << got.error();
      EXPECT_EQ(*got, expected) << "case " << id << " column " << column << ": got " << got->describe() << ", expected "
                                << expected.describe();
    }
  }
}

TEST_P(ValuesTest, TypedGettersRefuseNullMissingColumnsAndOtherKinds) {
  // One row holds one value of each kind, bound without any table. The positions are i = 0, r = 1,
  // t = 2, b = 3 and n = 4, so text(4) below reads the NULL and value(5) is one past the end.
  const auto answer = rows("SELECT ?1 AS i, ?2 AS r, ?3 AS t, ?4 AS b, ?5 AS n", {7, 2.5, "seven", Blob{7}, nullptr});
  ASSERT_EQ(answer.size(), 1u);
  const auto& row = answer.front();
  struct Case {
    std::string what;
    std::function<std::optional<std::string>()> read;  // the error, or nothing when the read succeeded
    std::string error_has;                             // empty: the read must succeed
  };
  // The getters return results of different types; this generic lambda reduces them to an optional
  // error text, so that one table can hold them all.
  const auto error_of = [](const auto& result) -> std::optional<std::string> {
    if (result.ok()) return std::nullopt;
    return result.error();
  };
  // Conversion goes one way: the integer 7 may be read as a double, but 2.5 is refused as an
  // integer rather than cut to 2. The lambdas refer to row, so they must run while answer is
  // alive.
  const std::vector<Case> cases = {
      {"integer as integer", [&] { return error_of(row.int64("i")); }, ""},
      {"integer widens to double", [&] { return error_of(row.real("i")); }, ""},
      {"integer by index", [&] { return error_of(row.int64(std::size_t{0})); }, ""},
      {"integer as text", [&] { return error_of(row.text("i")); }, "\"i\" holds an integer, not text"},
      {"double is never truncated", [&] { return error_of(row.int64("r")); }, "\"r\" holds a double, not an integer"},
      {"text as integer", [&] { return error_of(row.int64("t")); }, "\"t\" holds text"},
      {"blob as text", [&] { return error_of(row.text("b")); }, "\"b\" holds a blob"},
      {"text as blob", [&] { return error_of(row.blob("t")); }, "\"t\" holds text, not a blob"},
      {"NULL as integer", [&] { return error_of(row.int64("n")); }, "\"n\" is NULL"},
      {"NULL as text", [&] { return error_of(row.text(4)); }, "\"n\" is NULL"},
      {"missing column", [&] { return error_of(row.int64("nope")); }, "no column \"nope\""},
      {"index past the end", [&] { return error_of(row.value(5)); }, "out of range"},
  };
  for (const auto& c : cases) {
    const auto failed = c.read();
    if (c.error_has.empty()) {
      EXPECT_FALSE(failed) << c.what << ": " << failed.value_or("");
    } else {
      // Stops before the dereference below, which needs an error to be present.
      ASSERT_TRUE(failed) << c.what << " should fail";
      EXPECT_NE(failed->find(c.error_has), std::string::npos) << c.what << ": " << *failed;
    }
  }
  // Every fallback differs from the expected value, so a failed read cannot pass for a correct
  // one.
  EXPECT_EQ(row.int64("i").value_or(0), 7);
  EXPECT_EQ(row.real("i").value_or(0), 7.0);
  EXPECT_EQ(row.real("r").value_or(0), 2.5);
  EXPECT_EQ(row.text("t").value_or(""), "seven");
  EXPECT_EQ(row.blob("b").value_or({}), Blob{7});
  EXPECT_TRUE(row.is_null("n"));
  EXPECT_FALSE(row.is_null("i"));
  // A missing column also answers false, so is_null returning false does not prove that the column
  // exists.
  EXPECT_FALSE(row.is_null("nope"));
}

TEST_P(ValuesTest, BoundTextIsStoredAsTextNeverRunAsSql) {
  exec("CREATE TABLE users (name TEXT PRIMARY KEY, note TEXT NOT NULL)");
  const std::vector<std::string> hostile = {
      "'; DROP TABLE users; --",
      "Robert'); DELETE FROM users WHERE ('1' = '1",
      "\" OR \"\"=\"",
      "?1 ?2 $1 $2 ?",
      "/* not a comment */ -- nor this",
      "back\\slash \\' quote",
      "100% _under_score",
      "'",
  };
  // Each string is bound twice, as the key and inside the note, and later once more in a WHERE
  // clause.
  for (const auto& text : hostile) exec("INSERT INTO users (name, note) VALUES (?1, ?2)", {text, "note " + text});
  // All 8 rows being there shows that the table still exists and that no text deleted a row.
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM users"), static_cast<std::int64_t>(hostile.size()));
  for (const auto& text : hostile) {
    const auto found = rows("SELECT note FROM users WHERE name = ?1", {text});
    ASSERT_EQ(found.size(), 1u) << text;
    EXPECT_EQ(found.front().text("note").value_or("?"), "note " + text);
  }
  // Question marks inside literals, quoted names and comments are text, not placeholders.
  const auto mixed = rows("SELECT '?1 it''s' AS literal, ?1 AS bound, 3 AS \"why?\" -- ?2\n", {"x"});
  // Only the unquoted ?1 takes the parameter "x". If the ?2 in the comment counted as a
  // placeholder, the statement would lack a parameter and be refused. The doubled quote in the
  // literal reads back as a single one.
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_EQ(mixed.front().text("literal").value_or(""), "?1 it's");
  EXPECT_EQ(mixed.front().text("bound").value_or(""), "x");
  EXPECT_EQ(mixed.front().int64("why?").value_or(0), 3);
}

// Every statement goes through both execute and query, and both must refuse it. The table stays
// empty throughout, which the count at the end confirms.
TEST_P(ValuesTest, MalformedStatementsAreRefusedAndChangeNothing) {
  exec("CREATE TABLE t (x BIGINT, s TEXT)");
  struct Case {
    std::string sql;
    store::Params params;
    std::string error_has;  // empty: any error will do (the wording is the driver's)
  };
  // The first seven cases expect a particular message and the kind bad_input; the last four accept
  // any wording. The text with a NUL byte is given its length of 3, since a string built from the
  // bare literal would end after "a".
  const std::vector<Case> cases = {
      {"INSERT INTO t (x, s) VALUES (?1, ?2)", {1}, "?2 but 1 parameters"},
      {"INSERT INTO t (x) VALUES (?1)", {1, 2}, "?2 is given but the statement never uses it"},
      {"INSERT INTO t (x) VALUES (?)", {1}, "bare ?"},
      {"INSERT INTO t (x) VALUES (?0)", {}, "out of range"},
      {"INSERT INTO t (x) VALUES ($1)", {1}, "$N is not accepted"},
      {"INSERT INTO t (x) VALUES (?1)", {std::nan("")}, "NaN"},
      {"INSERT INTO t (s) VALUES (?1)", {std::string("a\0b", 3)}, "NUL byte"},
      {"INSERT INTO t (x) VALUES (1); INSERT INTO t (x) VALUES (2)", {}, ""},
      {"INSER INTO t (x) VALUES (1)", {}, ""},
      {"INSERT INTO nowhere (x) VALUES (1)", {}, ""},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    const auto done = db_->execute(c.sql, c.params);
    ASSERT_FALSE(done.ok()) << c.sql;
    // Searching for an empty string succeeds at position 0, so cases without a wording pass this
    // check with any error.
    EXPECT_NE(done.error().find(c.error_has), std::string::npos) << c.sql << ": " << done.error();
    // A wrong statement is never read as a clash to resolve or an outage to wait out.
    EXPECT_NE(done.error_kind(), ludo::ErrorKind::conflict) << done.error();
    EXPECT_NE(done.error_kind(), ludo::ErrorKind::unavailable) << done.error();
    if (!c.error_has.empty()) {
      EXPECT_EQ(done.error_kind(), ludo::ErrorKind::bad_input) << done.error();
    }
    EXPECT_FALSE(db_->query(c.sql, c.params).ok()) << c.sql;
  }
  // Zero rows also covers the case of two statements in one string: not even its first insert may
  // have taken effect.
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM t"), 0);
}

TEST_P(ValuesTest, ExecuteCountsTheRowsItChanged) {
  struct Case {
    std::string sql;
    std::int64_t changed;
  };
  // The CREATE INDEX after an UPDATE is there because SQLite keeps the last change count around.
  const std::vector<Case> cases = {
      {"CREATE TABLE t (x BIGINT)", 0},
      {"INSERT INTO t (x) VALUES (1), (2), (3)", 3},
      {"UPDATE t SET x = x + 10 WHERE x >= 2", 2},
      {"CREATE INDEX t_x ON t (x)", 0},
      {"UPDATE t SET x = 0 WHERE x = 99", 0},
      {"SELECT x FROM t", 0},
      {"DELETE FROM t WHERE x = 1", 1},
      {"INSERT INTO t (x) VALUES (5) RETURNING x", 1},
  };
  for (const auto& c : cases) {
    const auto changed = db_->execute(c.sql);
    ASSERT_TRUE(changed.ok()) << c.sql << ": " << changed.error();
    EXPECT_EQ(*changed, c.changed) << c.sql;
  }
  // Only the row holding 5 matches, and RETURNING gives the value after the update, 6.
  const auto returned = rows("UPDATE t SET x = x + 1 WHERE x = ?1 RETURNING x", {5});
  ASSERT_EQ(returned.size(), 1u);
  EXPECT_EQ(returned.front().int64("x").value_or(0), 6);
}

TEST_P(ValuesTest, AggregatesAndComparisonsReadBackAsTheSameKinds) {
  exec("CREATE TABLE money (amount BIGINT NOT NULL, rate DOUBLE PRECISION NOT NULL)");
  // The sum is 4000000000000 - 1 + 3 = 4000000000002, too large for 32 bits. The rates add up to
  // 4.0, hence a mean of 4/3 and a whole of 4.
  exec("INSERT INTO money (amount, rate) VALUES (?1, 0.5), (?2, 1.5), (3, 2.0)", {4000000000000LL, -1});
  const auto answer = rows(
      "SELECT SUM(amount) AS total, COUNT(*) AS n, AVG(rate) AS mean, MAX(rate) AS top,"
      " MIN(amount) AS low, SUM(amount) > 0 AS positive, CAST(SUM(rate) AS BIGINT) AS whole FROM money");
  ASSERT_EQ(answer.size(), 1u);
  const auto& row = answer.front();
  // The drivers differ underneath: PostgreSQL sums BIGINT as numeric and compares to a boolean,
  // where SQLite gives integers. Both must read back as the integer kind here.
  const std::vector<std::pair<std::string, Value>> expected = {
      {"total", 4000000000002LL}, {"n", 3},     {"mean", 4.0 / 3.0}, {"top", 2.0},
      {"low", -1},                {"positive", 1}, {"whole", 4},
  };
  for (const auto& [column, value] : expected) {
    const auto got = row.value(column);
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(got->kind(), value.kind()) << column << " is " << got->describe();
    if (value.kind() == Value::Kind::real) {
      // Doubles are compared with a tolerance of a few units in the last place, as 4/3 has no
      // exact binary form.
      EXPECT_DOUBLE_EQ(got->as_double().value_or(0), value.as_double().value()) << column;
    } else {
      EXPECT_EQ(*got, value) << column << " is " << got->describe();
    }
  }
}

STORE_INSTANTIATE(ValuesTest);

}  // namespace
}  // namespace store_test
