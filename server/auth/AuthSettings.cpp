/*
 * Derives the public key's path and the HTTP server's configuration from the sign-in settings;
 * transport fields not assigned here keep ServerConfig's defaults.
 */
#include "server/auth/AuthSettings.h"

#include "server/auth/SigningKeys.h"

namespace auth {

std::filesystem::path AuthSettings::public_key_file(const std::filesystem::path& data_dir) {
  return data_dir / "auth" / SigningKeys::kPublicFile;
}

transport::socketio::ServerConfig AuthSettings::transport() const {
  transport::socketio::ServerConfig config;
  config.host = host;
  config.port = port;
  config.threads = 1;
  // Form posts of a few fields.
  config.max_http_body_bytes = 4096;
  return config;
}

}  // namespace auth
