#pragma once
// What the contest line's app and its web backend say to each other over HTTP, written once:
// the front script, the account routes, their form fields and the keys of their answers.
//
// Every call is a form post to `<base>/admin/index.php?<route>` with text fields. Answers are
// JSON objects with "status" ("1" for success, "0" otherwise), "message" and the route's payload.
// A call for an account carries the session token a login handed out in the form field
// `session_token`; an answer whose "session_token" key is set hands a renewed one to keep.

#include <string_view>

namespace protocol::contest {

// The path of the front script; the route is the whole query after "?".
inline constexpr std::string_view kFrontScript = "/admin/index.php";

namespace route {
inline constexpr std::string_view registration = "api/registration";
inline constexpr std::string_view login = "api/login";
inline constexpr std::string_view social_login = "login/social_login";
inline constexpr std::string_view user_data = "api/user_data";
inline constexpr std::string_view user_by_id = "user/user_byid";
}  // namespace route

// Form fields the routes read.
namespace field {
inline constexpr std::string_view email = "email";
inline constexpr std::string_view password = "password";
inline constexpr std::string_view name = "name";
inline constexpr std::string_view mobile_no = "mobile_no";
inline constexpr std::string_view referal = "referal";
inline constexpr std::string_view user_id = "user_id";
inline constexpr std::string_view total_winning = "total_winning";
inline constexpr std::string_view avatar_url = "avatar_url";
// The sign-in service's token: with "api/login" for a phone number or a Google e-mail, with
// "login/social_login" for a Facebook id.
inline constexpr std::string_view identity_token = "identity_token";
// Handed out by the first guest login of an id; every later guest login of that id carries it.
inline constexpr std::string_view guest_secret = "guest_secret";
inline constexpr std::string_view session_token = "session_token";
}  // namespace field

// Top-level answer keys.
namespace answer {
inline constexpr std::string_view status = "status";
inline constexpr std::string_view message = "message";
inline constexpr std::string_view data = "data";
inline constexpr std::string_view user_id = "user_id";
inline constexpr std::string_view login_status = "login_status";
inline constexpr std::string_view response = "response";  // "user/user_byid": a list of one record
inline constexpr std::string_view session_token = "session_token";
inline constexpr std::string_view session_expires_at = "session_expires_at";  // Unix seconds, as text
inline constexpr std::string_view guest_secret = "guest_secret";
inline constexpr std::string_view success = "1";
inline constexpr std::string_view failure = "0";
}  // namespace answer

// Keys of the user record ("data" of "api/login" and "api/user_data"); every value is text.
namespace user {
inline constexpr std::string_view user_id = "user_id";
inline constexpr std::string_view name = "name";
inline constexpr std::string_view avatar = "avatar";
inline constexpr std::string_view email = "email";
inline constexpr std::string_view mobile_no = "mobile_no";
inline constexpr std::string_view referal_code = "referal_code";
inline constexpr std::string_view address = "address";
inline constexpr std::string_view city = "city";
inline constexpr std::string_view state = "state";
inline constexpr std::string_view pin_code = "pin_code";
inline constexpr std::string_view balance = "balance";
// "api/login" only.
inline constexpr std::string_view pan_status = "pan_status";
inline constexpr std::string_view bank_status = "bank_status";
inline constexpr std::string_view mail_verified = "mail_verified";
}  // namespace user

}  // namespace protocol::contest
