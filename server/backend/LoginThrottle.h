#pragma once
// Failed password logins per e-mail address inside a sliding window: past the limit, logins of
// that address are refused without a password check until old failures leave the window. Each
// failure costs a password check first, so the table grows no faster than checks can be made.

#include <cstdint>
#include <mutex>
#include <string>

#include "server/auth/WindowCounts.h"

namespace backend {

class LoginThrottle {
 public:
  LoginThrottle(int failures, std::int64_t window_seconds) : counts_(failures, window_seconds) {}

  // True when `email` may try a password now.
  bool allows(const std::string& email, std::int64_t now);
  void failed(const std::string& email, std::int64_t now);

 private:
  std::mutex mutex_;  // server threads share it
  auth::WindowCounts counts_;
};

}  // namespace backend
