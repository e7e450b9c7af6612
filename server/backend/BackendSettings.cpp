/*
 * Derives the storage URL, key path and transport configuration from the plain settings, falling
 * back to places under data_dir where a value is empty, and reports the first setting that cannot
 * work.
 */
#include "server/backend/BackendSettings.h"

namespace backend {

std::string BackendSettings::storage_url() const {
  return storage.empty() ? "sqlite:" + (data_dir / "backend.db").string() : storage;
}

std::filesystem::path BackendSettings::identity_key_file() const {
  return identity_public_key_file.empty() ? data_dir / "auth" / "identity.pub" : identity_public_key_file;
}

std::optional<std::string> BackendSettings::invalid_setting() const {
  if (session_lifetime_seconds < 60) return "the session lifetime must be at least 60 seconds";
  if (guest_opening_balance < 0 || signup_opening_balance < 0) return "an opening balance cannot be negative";
  // The size test comes first because front() on an empty string is undefined; it also refuses a
  // lone "+".
  if (phone_country_code.size() < 2 || phone_country_code.front() != '+') return "the phone country code must start with +";
  if (const auto why = password_cost.invalid_setting()) return why;
  if (login_failures < 1 || login_failure_window_seconds < 1) return "the login failure limit and its window must be positive";
  // Host, port and threads are left to the transport's own check, run on the same configuration
  // the server gets.
  return transport().invalid_setting();
}

transport::socketio::ServerConfig BackendSettings::transport() const {
  transport::socketio::ServerConfig config;
  config.host = host;
  config.port = port;
  config.threads = threads;
  // Form posts of a few short fields.
  config.max_http_body_bytes = 8 * 1024;
  return config;
}

}  // namespace backend
