/*
 * Accepts or rejects a name byte by byte against a fixed ASCII set, so path separators, control
 * bytes and UTF-8 letters all fail.
 */
#include "app/platform/sdl/ResourceName.h"

namespace sdl {

bool safe_resource_name(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.' || c == ' ';
    if (!plain) return false;
  }
  return true;
}

}  // namespace sdl
