#pragma once
// Reading the sign-in service's JSON answers (see server/auth/AuthRoutes.h for the routes).

#include <boost/json/object.hpp>
#include <string>

#include "app/platform/services/Auth.h"
#include "app/platform/services/Http.h"
#include "common/Result.h"

namespace net {

// A 200 answer's object; otherwise the service's "error" text, or why there is none.
ludo::Result<boost::json::object> read_sign_in_answer(const services::HttpResponse& response);
// The signed-in user of a sign-in route's answer.
ludo::Result<services::AuthUser> read_signed_in_user(const services::HttpResponse& response);
// The text at `key`; empty when absent or not a string.
std::string text_at(const boost::json::object& object, const char* key);

}  // namespace net
