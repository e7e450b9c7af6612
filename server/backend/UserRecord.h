#pragma once
// One backend account as stored, and its forms in answers: the user record of "api/login" and
// "api/user_data", and the public profile of "user/user_byid".

#include <cstdint>
#include <string>

#include <boost/json/object.hpp>

namespace backend {

enum class Kind { email, phone, google, guest, facebook };

struct UserRecord {
  std::string user_id;
  Kind kind = Kind::email;
  std::string name;
  std::string email;      // empty when none
  std::string mobile_no;  // empty when none
  std::string password_hash;
  std::string guest_secret_hash;
  std::string avatar;
  std::string referal_code;
  std::string address, city, state, pin_code;
  std::string pan_status, bank_status;
  bool mail_verified = false;
  std::int64_t balance = 0;  // minor units
};

std::string_view kind_name(Kind kind);

// A balance in minor units as the app reads it: whole units ("20000"), or with two decimals.
std::string balance_text(std::int64_t minor_units);

enum class RecordFor { login, restore };
// The user record; the login's also carries the KYC states and the e-mail flag.
boost::json::object user_record_json(const UserRecord& user, RecordFor use);
// The profile another player sees: name and avatar; the owner also sees e-mail and mobile number.
boost::json::object profile_json(const UserRecord& user, bool owner);

}  // namespace backend
