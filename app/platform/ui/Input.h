#pragma once
// A one-line text input. Every way text gets in (set_text, typing) goes through the same filter:
// the content type's allowed characters, then the character limit, counted in characters (UTF-8
// code points), so a limit never cuts a character in half.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/platform/engine/Event.h"
#include "app/platform/ui/Selectable.h"

namespace ui {

enum class ContentType {
  Standard,       // any printable text
  IntegerNumber,  // digits with an optional leading '-'
  DigitsOnly,     // 0 to 9 only (phone numbers, codes)
  Alphanumeric,   // ASCII letters and digits
  Password,       // any printable text, shown as '*'
};

class Input : public Selectable {
 public:
  std::string placeholder;  // drawn while the text is empty
  engine::Event<const std::string&> on_value_changed;
  engine::Event<const std::string&> on_end_edit;

  const std::string& text() const { return text_; }
  // The text as drawn: one '*' per character for passwords, otherwise the text.
  std::string shown_text() const;

  // Replaces the text with the part of `text` that passes the filter (characters not allowed are
  // dropped, the rest cut at the limit). Notifies on_value_changed when the text changes.
  void set_text(std::string_view text, bool notify = true);

  ContentType content_type() const { return content_type_; }
  // Changes the kind of content and filters the current text again (notifying if it changes).
  void set_content_type(ContentType type);

  std::size_t character_limit() const { return character_limit_; }
  // Sets the limit in characters (0: none) and cuts the current text to it (notifying if it changes).
  void set_character_limit(std::size_t limit);

  // Typing: appends what passes the filter. Ignored, returning false, when the input cannot be
  // interacted with; otherwise returns whether the text changed.
  bool type(char c);
  bool type(std::string_view typed);
  // Removes the last character; false when nothing was removed or the input cannot be interacted with.
  bool backspace();
  // Ends editing (the Enter key): calls on_end_edit with the text, unless the input cannot be
  // interacted with. Returns whether it did.
  bool submit();

 private:
  // `base` followed by what of `added` passes the filter.
  std::string filtered(std::string base, std::string_view added) const;
  void replace_text(std::string text, bool notify);

  std::string text_;
  ContentType content_type_ = ContentType::Standard;
  std::size_t character_limit_ = 0;
};

}  // namespace ui
