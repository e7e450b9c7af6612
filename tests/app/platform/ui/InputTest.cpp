/*
 * Checks how a text input filters, limits and reports what it is given, whether set by code or
 * typed. The fixture listens to both of the input's events and keeps the texts in order, so a test
 * can tell a change that was reported from one that was refused or silent. Text is UTF-8, and
 * limits, backspace and password stars work on characters, not bytes.
 */
#include <string>
#include <vector>

#include "app/platform/ui/Input.h"
#include "tests/app/platform/ui/UiTest.h"

namespace {

using ui::ContentType;

struct InputTest : ui_test::UiTest {
  ui::Input& input = root.add_child("Input").add_component<ui::Input>();
  std::vector<std::string> changes;
  std::vector<std::string> ends;

  InputTest() {
    input.on_value_changed.add([this](const std::string& t) { changes.push_back(t); });
    input.on_end_edit.add([this](const std::string& t) { ends.push_back(t); });
  }
};

TEST_F(InputTest, SetTextFiltersByContentTypeAndLimit) {
  struct Case {
    ContentType type;
    std::size_t limit;
    std::string given;
    std::string kept;
  };
  // A limit of 0 means none. Filtering comes before the limit: the phone number's twelve digits
  // are cut to ten after the signs and spaces are gone. A minus is kept only at the front. Some
  // literals are split because a hex escape would otherwise swallow a following letter such as b.
  const std::vector<Case> cases = {
      {ContentType::Standard, 0, "Ram Kumar", "Ram Kumar"},
      {ContentType::Standard, 0, "two\nlines\t", "twolines"},
      {ContentType::Standard, 5, "Priyanka", "Priya"},
      {ContentType::Standard, 3, "h\xC3\xA9llo", "h\xC3\xA9l"},            // a limit counts characters
      {ContentType::Standard, 0, "a\xC3" "b\xFF" "c", "abc"},               // broken UTF-8 bytes dropped
      {ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
      {ContentType::IntegerNumber, 0, "5-", "5"},
      {ContentType::DigitsOnly, 10, "+91 98765-43210", "9198765432"},
      {ContentType::DigitsOnly, 0, "\xD9\xA3" "7", "7"},                     // only ASCII digits
      {ContentType::Alphanumeric, 0, "AB-12 cd_\xC3\xA9", "AB12cd"},
      {ContentType::Password, 4, "s3cr\xC3\xA9t", "s3cr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    // One input serves all the cases, so these setters also act on the previous text; set_text
    // then replaces it.
    input.set_content_type(c.type);
    input.set_character_limit(c.limit);
    input.set_text(c.given);
    EXPECT_EQ(input.text(), c.kept);
  }
}

TEST_F(InputTest, TypingStopsAtTheLimitAndBackspaceRemovesWholeCharacters) {
  input.set_character_limit(3);
  EXPECT_TRUE(input.type('a'));
  EXPECT_TRUE(input.type("\xE2\x82\xAC"));  // one three-byte character
  // Two characters are in and the limit is three, so b fits and the rest is dropped. It still
  // returns true because the text changed.
  EXPECT_TRUE(input.type("bcd"));
  EXPECT_FALSE(input.type('e')) << "full: nothing changes";
  EXPECT_EQ(input.text(), "a\xE2\x82\xAC" "b");

  EXPECT_TRUE(input.backspace());
  EXPECT_TRUE(input.backspace());
  EXPECT_EQ(input.text(), "a");
  EXPECT_TRUE(input.backspace());
  EXPECT_FALSE(input.backspace());
  // Three additions and three removals; the refused e and the backspace on empty text leave no
  // entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "a\xE2\x82\xAC", "a\xE2\x82\xAC" "b", "a\xE2\x82\xAC", "a", ""}));
}

TEST_F(InputTest, RejectedTypingDoesNotNotify) {
  input.set_content_type(ContentType::DigitsOnly);
  EXPECT_FALSE(input.type('x'));
  EXPECT_FALSE(input.type("-"));
  EXPECT_TRUE(changes.empty());
  // With false the text is set without telling the listeners.
  input.set_text("123", false);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(input.text(), "123");
}

TEST_F(InputTest, NonInteractableOrHiddenInputIgnoresTheKeyboard) {
  input.set_text("42");
  // Blocks typing, backspace and submit alike, as hiding the node does for typing below.
  input.interactable = false;
  EXPECT_FALSE(input.type('1'));
  EXPECT_FALSE(input.backspace());
  EXPECT_FALSE(input.submit());
  input.interactable = true;
  input.node().set_active(false);
  EXPECT_FALSE(input.type('1'));
  EXPECT_EQ(input.text(), "42");
  input.set_text("7");  // code may still set it
  EXPECT_EQ(input.text(), "7");
  EXPECT_TRUE(ends.empty());
}

TEST_F(InputTest, SubmitReportsTheText) {
  input.type("9876543210");
  EXPECT_TRUE(input.submit());
  EXPECT_EQ(ends, (std::vector<std::string>{"9876543210"}));
}

TEST_F(InputTest, PasswordShowsStarsAndSwitchingKindKeepsTheText) {
  input.set_text("p\xC3\xA4ss");
  input.set_content_type(ContentType::Password);
  // Four stars for four characters, though the text is five bytes long. The text itself is
  // untouched, so switching back shows it again and no change is reported.
  EXPECT_EQ(input.shown_text(), "****");
  input.set_content_type(ContentType::Standard);
  EXPECT_EQ(input.shown_text(), "p\xC3\xA4ss");
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputTest, NarrowingTypeOrLimitFiltersTheCurrentText) {
  input.set_text("ab12cd34");
  // A stricter rule applies at once to the text already there, and listeners hear of each cut.
  input.set_content_type(ContentType::DigitsOnly);
  EXPECT_EQ(input.text(), "1234");
  input.set_character_limit(2);
  EXPECT_EQ(input.text(), "12");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab12cd34", "1234", "12"}));
}

}  // namespace
