#pragma once
// A route's answer: the JSON object the app reads ("status", "message" and the route's payload)
// and the HTTP status it travels with. Refusals the player should read (a taken e-mail, a wrong
// password) travel as 200 with "status" "0", as the app shows their message; a call without a
// valid session is 401, a session used for another account 403, storage trouble 503.

#include <string>
#include <string_view>

#include <boost/json/object.hpp>

#include "common/Result.h"

namespace backend {

struct Answer {
  unsigned http_status = 200;
  boost::json::object body;
};

Answer success(std::string_view message);
Answer failure(std::string_view message, unsigned http_status = 200);
// A failure from an error: bad input and conflicts as 200 with their message, storage trouble
// as 503 with a message that gives nothing of the storage away.
Answer failure(const ludo::Error& why);

}  // namespace backend
