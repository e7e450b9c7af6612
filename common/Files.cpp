/*
 * Moves whole files between disk and memory in binary mode, so line endings pass unchanged; a
 * write goes to a sibling file that then takes the target's name.
 */
#include "common/Files.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace ludo {

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes, std::string* why) {
  const auto temporary = std::filesystem::path(path).concat(".tmp");
  {
    // The enclosing block closes this stream before the rename; trunc discards what a leftover
    // temporary held.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      if (why != nullptr) *why = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    if (why != nullptr) *why = "cannot replace " + path.string() + ": " + ec.message();
    // Reuses ec, so the message above must be built first.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace ludo
