#pragma once
// The whole sign-in service of one process: its keys, phone codes, provider stand-ins and the HTTP
// server that carries them. main builds one from the settings; tests build one on port 0.

#include <cstdint>
#include <functional>
#include <memory>

#include "common/Result.h"
#include "server/auth/AuthRoutes.h"
#include "server/auth/AuthSettings.h"
#include "server/auth/FileCodeSender.h"
#include "server/transport/socketio/HttpOnly.h"
#include "server/transport/socketio/Server.h"

namespace auth {

using UnixClock = std::function<std::int64_t()>;

// The system clock in Unix seconds.
std::int64_t system_unix_seconds();

class AuthService {
 public:
  // Loads or makes the key pair and publishes the public key. An error for settings that cannot
  // work or keys that cannot be read or made; nothing is listening yet. `sender` empty: the
  // FileCodeSender on the settings' code file.
  static ludo::Result<std::unique_ptr<AuthService>> open(AuthSettings settings, UnixClock clock = system_unix_seconds,
                                                         std::unique_ptr<CodeSender> sender = nullptr);
  ~AuthService();  // stop()s
  AuthService(const AuthService&) = delete;
  AuthService& operator=(const AuthService&) = delete;

  // Binds and starts serving; the bound port, or why not.
  ludo::Result<std::uint16_t> start();
  void stop();

  const PublicKey& public_key() const { return keys_.public_key; }
  const AuthSettings& settings() const { return settings_; }

 private:
  AuthService(AuthSettings settings, SigningKeys keys, UnixClock clock, std::unique_ptr<CodeSender> sender);

  const AuthSettings settings_;
  const SigningKeys keys_;
  std::unique_ptr<CodeSender> sender_;
  PhoneCodes phone_codes_;
  SocialStandIn google_;
  SocialStandIn facebook_;
  transport::socketio::HttpOnly no_sockets_{"the sign-in service speaks HTTP only"};
  transport::socketio::Server server_;
  AuthRoutes routes_;
};

}  // namespace auth
