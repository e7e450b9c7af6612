#pragma once
// Whole-file reads and writes for small stored files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ludo {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Writes a new file beside `path` and renames it over the old one, so a crash never leaves half a
// file. False (with the reason in `why`) when it could not be written; the old file then stays.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);

}  // namespace ludo
