#pragma once
// Settings of the contest line's web backend, from flags and environment (see server/cli).

#include <cstdint>
#include <filesystem>
#include <string>

#include "server/backend/PasswordHasher.h"
#include "server/transport/socketio/ServerConfig.h"

namespace backend {

struct BackendSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5200;  // 0: the OS picks one
  unsigned threads = 1;
  // A storage URL (store::open_database); empty: the SQLite file backend.db in data_dir.
  std::string storage;
  std::filesystem::path data_dir = "data";
  // The sign-in service's public key (Base64), checking phone, Google and Facebook logins; empty:
  // read from identity_public_key_file, or from the sign-in service's file in data_dir when that
  // is empty too. Without a key those logins are refused.
  std::string identity_public_key;
  std::filesystem::path identity_public_key_file;
  // Base64 of the 32-byte seed the session tokens are signed with; empty: the key file in
  // key_folder(), made on the first start.
  std::string signing_seed;
  // A session token lasts this long; a call in its second half is answered with a renewed one.
  std::int64_t session_lifetime_seconds = 30 * 86'400;
  // The country code a ten-digit phone login belongs to: the sign-in service's token must be for
  // this code followed by the number.
  std::string phone_country_code = "+91";
  // Opening balances in minor units (hundredths): what the server gives, whatever a client sends.
  std::int64_t guest_opening_balance = 2'000'000;
  std::int64_t signup_opening_balance = 0;
  PasswordCost password_cost;
  // Failed password logins one e-mail address may have inside the window before its logins are
  // refused for the rest of it.
  int login_failures = 10;
  std::int64_t login_failure_window_seconds = 900;

  std::string storage_url() const;
  std::filesystem::path identity_key_file() const;
  // The backend's own key pair, and where its public half is published for the room service.
  std::filesystem::path key_folder() const { return data_dir / "backend"; }
  static std::filesystem::path public_key_file(const std::filesystem::path& data_dir) { return data_dir / "backend.pub"; }
  // The first setting that cannot work; nothing when all are usable.
  std::optional<std::string> invalid_setting() const;
  transport::socketio::ServerConfig transport() const;
};

}  // namespace backend
