/*
 * Turns the sign-in service's HTTP responses into a JSON object, a signed-in user or a readable
 * error.
 */
#include "app/platform/net/SignInAnswer.h"

#include <fmt/format.h>

#include "common/JsonRules.h"

namespace net {

// A key that yields no text gives an empty string, so callers test for empty.
std::string text_at(const boost::json::object& object, const char* key) {
  return ludo::json_rules::text(object, key).value_or("");
}

ludo::Result<boost::json::object> read_sign_in_answer(const services::HttpResponse& response) {
  if (response.status == 0) return ludo::error("the sign-in service did not answer");
  // Parsed before the status is checked, because a refusal may carry its reason in the body too. A
  // 409 with an error text gives that text; a 500 without one gives "the sign-in service answered
  // 500".
  auto object = ludo::json_rules::parse_object(response.body);
  if (response.status == 200) {
    if (!object) return ludo::error("the sign-in service's answer is not a JSON object");
    return object;
  }
  const std::string why = object ? text_at(*object, "error") : std::string();
  return ludo::error(why.empty() ? fmt::format("the sign-in service answered {}", response.status) : why);
}

ludo::Result<services::AuthUser> read_signed_in_user(const services::HttpResponse& response) {
  const auto answer = read_sign_in_answer(response);
  if (!answer) return ludo::error(answer.error());
  services::AuthUser user{.user_id = text_at(*answer, "user_id"),
                          .identity_token = text_at(*answer, "identity_token"),
                          .display_name = text_at(*answer, "display_name"),
                          .email = text_at(*answer, "email"),
                          .phone_number = text_at(*answer, "phone_number")};
  // The user id and identity token are required; the other fields may stay empty.
  if (user.user_id.empty() || user.identity_token.empty()) return ludo::error("the sign-in answer names nobody");
  return user;
}

}  // namespace net
