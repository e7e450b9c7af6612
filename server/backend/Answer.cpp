/*
 * Builds the answers the routes return: a success or refusal around a given message, or a failure
 * chosen by an error's kind. Storage trouble is logged here with its real message, while the
 * client gets a fixed one.
 */
#include "server/backend/Answer.h"

#include "common/Log.h"
#include "protocol/contest/BackendRoutes.h"

namespace backend {

namespace answer = protocol::contest::answer;

Answer success(std::string_view message) {
  return {200, {{answer::status, answer::success}, {answer::message, message}}};
}

Answer failure(std::string_view message, unsigned http_status) {
  return {http_status, {{answer::status, answer::failure}, {answer::message, message}}};
}

Answer failure(const ludo::Error& why) {
  // Listed without a default, so a compiler can warn when a new kind is missing.
  switch (why.kind) {
    case ludo::ErrorKind::bad_input:
    case ludo::ErrorKind::conflict:
    case ludo::ErrorKind::refused:
    case ludo::ErrorKind::not_found: return failure(why.message);
    case ludo::ErrorKind::unavailable: break;
  }
  ludo::logf("backend: storage trouble: {}", ludo::log_safe(why.message));
  return failure("the service is busy; try again", 503);
}

}  // namespace backend
