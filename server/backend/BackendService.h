#pragma once
// The contest line's web backend of one process: its storage, keys, account routes and the HTTP
// server that carries them. main builds one from the settings; tests build one on port 0.

#include <cstdint>
#include <functional>
#include <memory>

#include "common/Result.h"
#include "server/auth/AuthService.h"
#include "server/auth/SignInProof.h"
#include "server/backend/BackendHttp.h"
#include "server/backend/BackendSettings.h"
#include "server/backend/PasswordHasher.h"
#include "server/backend/ProfileRoutes.h"
#include "server/backend/SessionGuard.h"
#include "server/backend/SessionTokens.h"
#include "server/backend/SignInRoutes.h"
#include "server/backend/UserStore.h"
#include "server/store/Database.h"
#include "server/transport/socketio/HttpOnly.h"
#include "server/transport/socketio/Server.h"

namespace backend {

class BackendService {
 public:
  // Opens and migrates the storage, loads or makes the session key pair and publishes its public
  // half, reads the sign-in service's key. An error for settings that cannot work, storage that
  // cannot open, or keys that cannot be read or made; nothing is listening yet.
  static ludo::Result<std::unique_ptr<BackendService>> open(BackendSettings settings, auth::UnixClock clock = auth::system_unix_seconds);
  ~BackendService();  // stop()s
  BackendService(const BackendService&) = delete;
  BackendService& operator=(const BackendService&) = delete;

  // Binds and starts serving; the bound port, or why not.
  ludo::Result<std::uint16_t> start();
  void stop();

 private:
  BackendService(BackendSettings settings, std::unique_ptr<store::Database> db, auth::SigningKeys keys,
                 auth::SignInProof proof, auth::UnixClock clock);

  const BackendSettings settings_;
  const auth::UnixClock clock_;
  std::unique_ptr<store::Database> db_;
  UserStore users_;
  const PasswordHasher passwords_;
  const SessionTokens tokens_;
  const SessionGuard guard_;
  const auth::SignInProof proof_;
  LoginThrottle throttle_;
  const SignInRoutes sign_in_;
  const ProfileRoutes profiles_;
  transport::socketio::HttpOnly no_sockets_{"the backend speaks HTTP only"};
  transport::socketio::Server server_;
  BackendHttp http_;
};

}  // namespace backend
