/*
 * Holds UTF-8 text that changes only through replace_text(), which stores the new value and then
 * notifies. Setting, typing and changes of type or limit first build that value in filtered(), one
 * whole character at a time. User actions are refused while the input cannot be interacted with;
 * the setters work regardless.
 */
#include "app/platform/ui/Input.h"

#include <utility>

namespace ui {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid UTF-8 character starting at `at`, or 0 when the bytes there do not form one.
std::size_t character_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    // Continuation bytes, C0, C1 and bytes above F4 cannot start a character.
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!is_continuation(static_cast<unsigned char>(text[at + i]))) return 0;
  }
  return length;
}

std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if (!is_continuation(static_cast<unsigned char>(c))) ++count;
  }
  return count;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the character `ch` may follow `before` in an input of the given type.
bool allowed(ContentType type, std::string_view ch, std::string_view before) {
  const char first = ch.front();
  const bool single = ch.size() == 1;
  // Control characters, line breaks and tabs included, are refused for every type.
  if (single && (static_cast<unsigned char>(first) < 0x20 || first == 0x7F)) return false;
  switch (type) {
    case ContentType::Standard:
    case ContentType::Password: return true;
    // `before` is the text kept so far, so "ab-5" becomes "-5", while "5-" loses its minus.
    case ContentType::IntegerNumber: return single && (is_digit(first) || (first == '-' && before.empty()));
    case ContentType::DigitsOnly: return single && is_digit(first);
    case ContentType::Alphanumeric: return single && (is_digit(first) || is_ascii_letter(first));
  }
  return false;
}

}  // namespace

std::string Input::shown_text() const {
  if (content_type_ != ContentType::Password) return text_;
  return std::string(character_count(text_), '*');
}

void Input::set_text(std::string_view text, bool notify) { replace_text(filtered({}, text), notify); }

void Input::set_content_type(ContentType type) {
  content_type_ = type;
  replace_text(filtered({}, text_), true);
}

void Input::set_character_limit(std::size_t limit) {
  character_limit_ = limit;
  // Raising the limit does not bring back characters cut earlier.
  replace_text(filtered({}, text_), true);
}

// Takes ASCII only: one byte of a longer character is dropped as stray.
bool Input::type(char c) { return type(std::string_view(&c, 1)); }

bool Input::type(std::string_view typed) {
  if (!can_interact()) return false;
  std::string next = filtered(text_, typed);
  // Nothing got through, for instance because the limit was already reached.
  if (next == text_) return false;
  replace_text(std::move(next), true);
  return true;
}

bool Input::backspace() {
  if (!can_interact() || text_.empty()) return false;
  // Steps back to the character's first byte: "aé" has 3 bytes, and the cut moves from 2 to 1,
  // leaving "a".
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && is_continuation(static_cast<unsigned char>(text_[cut]))) --cut;
  replace_text(text_.substr(0, cut), true);
  return true;
}

bool Input::submit() {
  if (!can_interact()) return false;
  const std::string ended = text_;  // a handler may change the text
  on_end_edit.invoke(ended);
  return true;
}

// `base` is trusted as already filtered and is never shortened. To check the current text again,
// callers pass it as `added` with an empty base.
std::string Input::filtered(std::string base, std::string_view added) const {
  std::size_t count = character_count(base);
  for (std::size_t at = 0; at < added.size();) {
    if (character_limit_ != 0 && count >= character_limit_) break;
    const std::size_t length = character_length(added, at);
    if (length == 0) {  // a stray byte: dropped
      // Moves on a single byte, so a valid character right after a broken one is still found.
      ++at;
      continue;
    }
    const std::string_view ch = added.substr(at, length);
    if (allowed(content_type_, ch, base)) {
      base.append(ch);
      ++count;
    }
    at += length;
  }
  return base;
}

void Input::replace_text(std::string text, bool notify) {
  // Unchanged text notifies nobody, so a handler that sets the same text again does not loop.
  if (text == text_) return;
  text_ = std::move(text);
  if (!notify) return;
  const std::string changed = text_;  // a handler may change the text again
  on_value_changed.invoke(changed);
}

}  // namespace ui
