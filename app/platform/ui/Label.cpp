#include "app/platform/ui/Label.h"

namespace ui {

std::string Label::shown_text() const {
  if (!upper_case) return text;
  std::string shown = text;
  // Only ASCII letters change: bytes of multi-byte characters are left as they are.
  for (char& c : shown) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return shown;
}

}  // namespace ui
