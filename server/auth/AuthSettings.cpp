#include "server/auth/AuthSettings.h"

#include "server/auth/SigningKeys.h"

namespace auth_server {

std::filesystem::path AuthSettings::public_key_file(const std::filesystem::path& data_dir) {
  return data_dir / "auth" / SigningKeys::kPublicFile;
}

sio_server::ServerConfig AuthSettings::transport() const {
  sio_server::ServerConfig config;
  config.host = host;
  config.port = port;
  config.threads = 1;
  // Form posts of a few fields.
  config.max_http_body_bytes = 4096;
  return config;
}

}  // namespace auth_server
