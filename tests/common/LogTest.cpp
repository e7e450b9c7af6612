#include "common/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogSafe, EscapesWhatCouldForgeALineAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"game: REQ_LOGIN from connection 3", "game: REQ_LOGIN from connection 3"},
      {"caf\xC3\xA9 \xF0\x9F\x8E\xB2 \xE4\xB8\xAD", "caf\xC3\xA9 \xF0\x9F\x8E\xB2 \xE4\xB8\xAD"},
      {"X\n[error] forged", "X\\x0a[error] forged"},
      {std::string("a\0b\r\tc", 6), "a\\x00b\\x0d\\x09c"},
      {"\x1B[31mred\x7F", "\\x1b[31mred\\x7f"},
      {"C:\\x0a", "C:\\\\x0a"},  // typed out, it stays apart from an escaped newline
      {"next\xC2\x85line \xC2\x9B", "next\\u{0085}line \\u{009b}"},  // C1: NEL, CSI
      {"user \xE2\x80\xAEgnp.exe \xE2\x81\xA6x\xE2\x81\xA9 \xE2\x80\x8F", "user \\u{202e}gnp.exe \\u{2066}x\\u{2069} \\u{200f}"},
      {"par\xE2\x80\xA8" "sep", "par\\u{2028}sep"},
      // Not UTF-8: a lone continuation, a cut sequence, an overlong slash, a surrogate.
      {"\x80 \xE2\x82 \xC0\xAF \xED\xA0\x80", "\\x80 \\xe2\\x82 \\xc0\\xaf \\xed\\xa0\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(ludo::log_safe(c.text), c.logged) << c.logged;
}

}  // namespace
