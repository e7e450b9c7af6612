/*
 * Works out which key files to trust and whether the settings can work at all.
 * RoomsService::open() calls invalid_setting() first and loads key_files() only when that finds
 * nothing.
 */
#include "server/rooms/RoomsSettings.h"

#include <system_error>

namespace rooms_server {

std::vector<std::filesystem::path> RoomsSettings::default_key_files() const {
  std::vector<std::filesystem::path> files{data_dir / "auth" / "identity.pub"};
  std::error_code ec;
  // A failed lookup counts as absent. identity.pub is listed unchecked, as TrustedKeys::load()
  // skips missing files.
  if (std::filesystem::exists(data_dir / "backend.pub", ec)) files.push_back(data_dir / "backend.pub");
  return files;
}

std::vector<std::filesystem::path> RoomsSettings::key_files() const {
  // A given list replaces the defaults; it does not add to them.
  return trusted_key_files.empty() ? default_key_files() : trusted_key_files;
}

std::optional<std::string> RoomsSettings::invalid_setting() const {
  if (threads < 1) return "the room service needs at least one thread";
  if (max_message_bytes < 256) return "a request frame must be allowed at least 256 bytes";
  // Equal sizes pass.
  if (max_message_bytes < limits.max_content_bytes) return "a request frame must hold an event's largest content";
  if (max_clients < 1) return "the room service must take at least one client";
  return std::nullopt;
}

}  // namespace rooms_server
