/*
 * Serializes access to the shared window counts, dropping expired failures before deciding whether
 * an address has reached its limit.
 */
#include "server/backend/LoginThrottle.h"

namespace backend {

bool LoginThrottle::allows(const std::string& email, std::int64_t now) {
  std::lock_guard lock(mutex_);
  counts_.expire(now);
  return !counts_.full(email);
}

void LoginThrottle::failed(const std::string& email, std::int64_t now) {
  std::lock_guard lock(mutex_);
  counts_.count(email, now);
}

}  // namespace backend
