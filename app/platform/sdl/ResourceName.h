#pragma once
// Picture and sound names become file names in the override folders; only plain names may.

#include <string_view>

namespace sdl {

// True for 1 to 128 letters, digits, '_', '-', '.' and spaces not starting with '.': a name that
// cannot leave its folder or name a hidden file.
bool safe_resource_name(std::string_view name);

}  // namespace sdl
