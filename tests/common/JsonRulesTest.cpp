/*
 * Checks how strictly message fields are read from JSON, how a text is cut at a pattern, and how a
 * list is wrapped in an Items object and read back. The key tests are tables: each row is parsed,
 * one rule reads the key k, and a failed read is folded into an empty optional, so that values and
 * failures share one comparison. Score serves only the list test, where its two tag_invoke
 * overloads let Boost.JSON convert it both ways.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Global.h"
#include "common/JsonHelper.h"
#include "common/JsonRules.h"

namespace {

namespace rules = ludo::json_rules;

boost::json::object message(const std::string& text) { return rules::parse_object(text).value(); }

TEST(JsonRules, TextKeys) {
  struct Case {
    std::string json;
    std::optional<std::string> expected;  // nothing: the read fails
  };
  const std::vector<Case> cases = {
      {R"({"k":"Guest123"})", "Guest123"},
      {R"({"k":""})", ""},
      {R"({"k":"say \"hi\""})", "say \"hi\""},  // a quote inside is kept whole
      {R"({"k":"caf\u00e9 \ud83c\udfb2"})", "caf\xC3\xA9 \xF0\x9F\x8E\xB2"},
      {R"({"k":"line\nbreak"})", "line\nbreak"},
      {R"({"k":5})", std::nullopt},  // a number where a text is read
      {R"({"k":null})", std::nullopt},
      {R"({"k":{"a":"b"}})", std::nullopt},
      {R"({"other":"x"})", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = rules::text(message(c.json), "k");
    EXPECT_EQ(read.ok() ? std::optional(read.value()) : std::nullopt, c.expected) << c.json;
    EXPECT_TRUE(read.ok() || read.error().find("\"k\"") != std::string::npos) << read.error();
  }
}

TEST(JsonRules, NumberKeys) {
  struct Case {
    std::string json;
    std::optional<int> expected;
  };
  // 2147483648 is one past the int range and must fail, not wrap to a negative.
  // 18446744073709551615 fits only an unsigned 64-bit value, a separate number kind in Boost.JSON,
  // so the rule has to cope with that kind too.
  const std::vector<Case> cases = {
      {R"({"k":0})", 0},
      {R"({"k":-15})", -15},
      {R"({"k":2147483647})", 2147483647},
      {R"({"k":-2147483648})", -2147483648},
      {R"({"k":2147483648})", std::nullopt},
      {R"({"k":18446744073709551615})", std::nullopt},
      {R"({"k":"5"})", std::nullopt},  // a number sent as text is not a number
      {R"({"k":5.5})", std::nullopt},
      {R"({"k":true})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = rules::number(message(c.json), "k");
    EXPECT_EQ(read.ok() ? std::optional(read.value()) : std::nullopt, c.expected) << c.json;
  }
}

TEST(JsonRules, TextIntegerKeys) {
  struct Case {
    std::string json;
    std::optional<int> expected;
  };
  // The whole text has to be the number: "12a" is not read as 12, and a leading space or a
  // thousands comma fails as well.
  const std::vector<Case> cases = {
      {R"({"k":"1500"})", 1500},    {R"({"k":"-7"})", -7},          {R"({"k":"0"})", 0},
      {R"({"k":""})", std::nullopt}, {R"({"k":"12a"})", std::nullopt}, {R"({"k":"1,500"})", std::nullopt},
      {R"({"k":" 5"})", std::nullopt}, {R"({"k":"99999999999"})", std::nullopt},
      {R"({"k":1500})", std::nullopt},  // the number rule's value is no text
  };
  for (const auto& c : cases) {
    const auto read = rules::text_integer(message(c.json), "k");
    EXPECT_EQ(read.ok() ? std::optional(read.value()) : std::nullopt, c.expected) << c.json;
  }
}

TEST(JsonRules, OnlyObjectsAreMessages) {
  for (const char* text : {"", "[]", "\"x\"", "{\"a\":", "5", "{} trailing"}) {
    EXPECT_FALSE(rules::parse_object(text).ok()) << text;
  }
  EXPECT_TRUE(rules::parse_object(" {\"a\":1} ").ok());
}

TEST(Global, JsonToStringTakesTheSecondPiece) {
  struct Case {
    std::string target;
    std::string separator;
    std::optional<std::string> expected;
  };
  // The separator is a regular expression: [0-9]+ cuts a1b22c into a, b and c, and the second
  // piece is b. A leading separator leaves an empty first piece, so the text inside quotes comes
  // second.
  const std::vector<Case> cases = {
      {"\"Guest42\"", "\"", "Guest42"},
      {"\"\"", "\"", ""},
      {"15", "\"", std::nullopt},  // a printed number has no second piece
      {"a,b,c", ",", "b"},
      {"a1b22c", "[0-9]+", "b"},
      {"abc", "(", std::nullopt},  // not a valid expression
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ludo::Global::JsonToString(c.target, c.separator), c.expected) << c.target;
  }
}

struct Score {
  std::string name;
  int points = 0;
  friend bool operator==(const Score&, const Score&) = default;
};

// Boost.JSON finds both overloads by argument-dependent lookup, so they have to stay in Score's
// namespace.
void tag_invoke(boost::json::value_from_tag, boost::json::value& v, const Score& s) {
  v = {{"name", s.name}, {"points", s.points}};
}

Score tag_invoke(boost::json::value_to_tag<Score>, const boost::json::value& v) {
  // as_object, at and value_to throw on a wrong shape, and FromJson has to turn that into a failed
  // result, as the {"name":1} row checks.
  const auto& o = v.as_object();
  return {boost::json::value_to<std::string>(o.at("name")), boost::json::value_to<int>(o.at("points"))};
}

TEST(JsonHelper, ItemsWrapperRoundTripAndFailures) {
  const std::vector<Score> scores = {{"a", 1}, {"b", 2}};
  const std::string compact = ludo::JsonHelper::ToJson(scores);
  EXPECT_EQ(compact, R"({"Items":[{"name":"a","points":1},{"name":"b","points":2}]})");
  EXPECT_EQ(ludo::JsonHelper::FromJson<Score>(compact).value(), scores);
  const std::string pretty = ludo::JsonHelper::ToJson(scores, true);
  EXPECT_NE(pretty.find("\n    \"Items\": [\n        {\n"), std::string::npos) << pretty;
  EXPECT_EQ(ludo::JsonHelper::FromJson<Score>(pretty).value(), scores);
  EXPECT_TRUE(ludo::JsonHelper::FromJson<Score>(R"({"Items":[]})").value().empty());
  // The key is case-sensitive and has to hold an array, and one bad item fails the whole list.
  for (const char* bad : {"", "[]", R"({"items":[]})", R"({"Items":{}})", R"({"Items":[{"name":1}]})"}) {
    EXPECT_FALSE(ludo::JsonHelper::FromJson<Score>(bad).ok()) << bad;
  }
}

}  // namespace
