#pragma once
// Settings of the sign-in service, from flags and environment (see server/cli).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/auth/PhoneCodes.h"
#include "server/auth/SocialStandIn.h"
#include "server/transport/socketio/ServerConfig.h"

namespace auth {

struct AuthSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5100;  // 0: the OS picks one
  std::filesystem::path data_dir = "data";
  // Base64 of the 32-byte signing seed; empty: the key file in folder(), made on first start.
  std::string signing_seed;
  std::int64_t token_lifetime_seconds = 3600;
  PhoneCodeRules phone;
  std::optional<TestIdentity> google_identity;
  std::optional<TestIdentity> facebook_identity;

  // The service's own folder: key files and the sent codes.
  std::filesystem::path folder() const { return data_dir / "auth"; }
  std::filesystem::path code_file() const { return folder() / "sent-codes.txt"; }
  // Where the public key is published for the other services of this data folder.
  static std::filesystem::path public_key_file(const std::filesystem::path& data_dir);

  transport::socketio::ServerConfig transport() const;
};

}  // namespace auth
