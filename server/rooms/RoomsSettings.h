#pragma once
// Settings of the room and chat service, from flags and environment (see server/cli).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rooms/Limits.h"

namespace rooms_server {

struct RoomsSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5300;  // 0: the OS picks one
  unsigned threads = 1;
  std::filesystem::path data_dir = "data";
  // Files of the public keys whose identity tokens sign a user in; empty: default_key_files().
  std::vector<std::filesystem::path> trusted_key_files;
  rooms::Limits limits;
  std::size_t max_message_bytes = 16 * 1024;  // one request's frame
  std::size_t max_clients = 20'000;           // connections of both services together
  std::chrono::milliseconds sign_in_timeout{10'000};
  std::size_t max_channels = 32;   // chat channels one user subscribes to
  std::size_t max_followed = 500;  // users one chat user follows
  std::size_t max_chat_message_bytes = 2048;

  // The sign-in service's identity.pub in data_dir, and the backend's backend.pub there when
  // it exists.
  std::vector<std::filesystem::path> default_key_files() const;
  std::vector<std::filesystem::path> key_files() const;
  // Why these settings cannot work; nothing when they can.
  std::optional<std::string> invalid_setting() const;
};

}  // namespace rooms_server
