/*
 * Gives an account its outward forms: the text of its kind and balance, and the JSON for its owner
 * or for others. The JSON is built field by field, so the password and guest secret hashes stay
 * out unless someone adds them.
 */
#include "server/backend/UserRecord.h"

#include <fmt/format.h>

#include "protocol/contest/BackendRoutes.h"

namespace backend {

namespace key = protocol::contest::user;

// The store writes these words into its rows and finds the kind again by comparing with them, so
// changing one makes the existing rows of that kind unreadable.
std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::email: return "email";
    case Kind::phone: return "phone";
    case Kind::google: return "google";
    case Kind::guest: return "guest";
    case Kind::facebook: break;
  }
  return "facebook";
}

std::string balance_text(std::int64_t minor_units) {
  if (minor_units % 100 == 0) return std::to_string(minor_units / 100);
  // The cents are padded to two digits: 12305 gives "123.05", while 12300 has already left above
  // as "123".
  return fmt::format("{}.{:02}", minor_units / 100, minor_units % 100);
}

boost::json::object user_record_json(const UserRecord& user, RecordFor use) {
  boost::json::object record{{key::user_id, user.user_id},   {key::name, user.name},
                             {key::avatar, user.avatar},     {key::email, user.email},
                             {key::mobile_no, user.mobile_no}, {key::referal_code, user.referal_code},
                             {key::address, user.address},   {key::city, user.city},
                             {key::state, user.state},       {key::pin_code, user.pin_code},
                             {key::balance, balance_text(user.balance)}};
  if (use == RecordFor::login) {
    record[key::pan_status] = user.pan_status;
    record[key::bank_status] = user.bank_status;
    record[key::mail_verified] = user.mail_verified ? "1" : "0";
  }
  return record;
}

boost::json::object profile_json(const UserRecord& user, bool owner) {
  boost::json::object profile{{key::name, user.name}, {key::avatar, user.avatar}};
  if (owner) {
    profile[key::email] = user.email;
    profile[key::mobile_no] = user.mobile_no;
  }
  return profile;
}

}  // namespace backend
