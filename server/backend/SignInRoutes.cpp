/*
 * Turns registration and login forms into accounts and answers. Each login way first establishes
 * who is calling, by password, by guest secret or by a sign-in token whose claims must match the
 * form, and only then looks up or creates the account. The e-mail, phone and Google ways end in
 * logged_in, the guest and Facebook ways in socially_in, and both of these attach the session.
 * Failures of storage or hashing are answered as failures on the way and never reach the session
 * step.
 */
#include "server/backend/SignInRoutes.h"

#include <algorithm>

#include "common/Log.h"
#include "protocol/contest/BackendRoutes.h"
#include "server/backend/FieldRules.h"

namespace backend {

namespace {

namespace field = protocol::contest::field;
namespace answer = protocol::contest::answer;

// Compared with size(), which counts bytes: a letter that takes two bytes in UTF-8 counts twice.
constexpr std::size_t kMinPassword = 8;
constexpr std::size_t kPhoneDigits = 10;
constexpr const char* kGuestName = "Guest";
constexpr const char* kGuestAvatar = "01";

// The first candidate that can be stored as a name (a token's may be too long), else a plain one.
std::string name_from(std::initializer_list<std::string> candidates) {
  // The order of the candidates is the order of preference.
  for (const auto& candidate : candidates) {
    if (FieldRules::fits_name(candidate)) return candidate;
  }
  return "Player";
}

std::string get(const auth::FormFields& form, std::string_view name) { return form.get(std::string(name)); }

std::string lowercase(std::string text) {
  // The character goes in as unsigned char because std::tolower is undefined for negative values,
  // which bytes above 127 can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool looks_like_email(const std::string& email) {
  const auto at = email.find('@');
  // One "@" with something on both sides, and no space: "a@b" passes, while "@b", "a@" and "a@b@c"
  // do not.
  return at != std::string::npos && at > 0 && at + 1 < email.size() && email.find('@', at + 1) == std::string::npos &&
         email.find(' ') == std::string::npos;
}

// The client looks for "login failed" in the body and shows its error banner.
Answer login_failed(std::string_view why) {
  Answer refused = failure("login failed: " + std::string(why));
  refused.body[answer::login_status] = boost::json::object{{answer::status, answer::failure}};
  return refused;
}

// The ids a device draws for a guest: six digits, 100000 to 999998.
bool guest_id(const std::string& id) {
  // The test for a leading zero is what sets the lower bound: 012345 has six digits but is
  // refused.
  return id.size() == 6 && FieldRules::digits(id) && id[0] != '0' && id != "999999";
}

}  // namespace

Answer SignInRoutes::registration(const auth::FormFields& form) const {
  const std::string name = get(form, field::name);
  // Lowercased here because login looks the account up by the lowercased address.
  const std::string email = lowercase(get(form, field::email));
  const std::string password = get(form, field::password);
  const std::string mobile = get(form, field::mobile_no);
  if (name.empty()) return failure("Please provide UserId");
  if (!looks_like_email(email)) return failure("enter a valid e-mail address");
  if (password.size() < kMinPassword) return failure("Password limit min 8 digits");
  if (mobile.size() < kPhoneDigits) return failure("enter a valid mobile number");
  // Hashing comes after the plain field checks, so a form that fails them costs no hash.
  const auto hash = parts_.passwords.hash(password);
  if (!hash) return failure(hash.failure());
  NewUser user(Kind::email, name, parts_.settings.signup_opening_balance);
  user.email = email;
  user.mobile_no = mobile;
  user.password_hash = *hash;
  // An empty code means no inviter; an unknown one makes create fail, and no account is made.
  user.inviter_code = get(form, field::referal);
  const auto made = parts_.users.create(user);
  if (!made) return failure(made.failure());
  ludo::logf("backend: account {} registered", made->user_id);
  return success("registration successful");
}

// The form's fields choose the way: a password field leads to the password login, whatever else
// was sent; without one, a sign-in token is required. No session is needed to call this.
Answer SignInRoutes::login(const auth::FormFields& form, std::int64_t now) const {
  const std::string email = get(form, field::email);
  if (form.has(std::string(field::password))) return password_login(lowercase(email), get(form, field::password), now);
  const std::string token = get(form, field::identity_token);
  if (token.empty()) return login_failed("a phone or Google login needs the sign-in service's token");
  // The e-mail field doubles as the phone number here, and digits alone mean a phone login. An
  // empty field is refused on either path, by the length test or by the Google check.
  return FieldRules::digits(email) ? phone_login(email, token, now) : google_login(lowercase(email), token, now);
}

Answer SignInRoutes::password_login(const std::string& email, const std::string& password, std::int64_t now) const {
  // Asked before the lookup and the hash, so a throttled address costs neither. The caller passes
  // the address lowercased, so its spellings in upper and lower case share one count.
  if (!parts_.throttle.allows(email, now)) return login_failed("too many failed attempts for this e-mail; try again later");
  const auto found = parts_.users.by_email(email);
  // A storage failure leaves here and is not counted as a wrong password.
  if (!found) return failure(found.failure());
  // The hash is checked even without an account, so that the time taken gives nothing away.
  const bool matches = parts_.passwords.matches(password, *found ? (*found)->password_hash : std::string());
  // An unknown address and a wrong password get the same words and both count as a failed attempt,
  // so the answer does not tell whether the account exists.
  if (!*found || !matches) {
    parts_.throttle.failed(email, now);
    return login_failed("wrong e-mail or password");
  }
  return logged_in(**found, now);
}

Answer SignInRoutes::phone_login(const std::string& number, const std::string& token, std::int64_t now) const {
  // The caller has already seen that these are digits; with the length fixed, the country code can
  // simply be put in front for the comparison with the token. The account itself keeps the ten
  // digits without the code.
  if (number.size() != kPhoneDigits) return login_failed("the phone number must have 10 digits");
  const auto proof = parts_.proof.check(token, "phone", parts_.settings.phone_country_code + number, now);
  if (!proof) return login_failed(proof.error());
  NewUser user(Kind::phone, number, parts_.settings.signup_opening_balance);
  user.mobile_no = number;
  return logged_in(found_or_made(parts_.users.by_mobile(number), user), now);
}

Answer SignInRoutes::google_login(const std::string& email, const std::string& token, std::int64_t now) const {
  const auto proof = parts_.proof.check(token, now);
  if (!proof) return login_failed(proof.error());
  if (proof->route != "google" || email.empty() || lowercase(proof->email) != email) {
    return login_failed("the sign-in token is not for this Google e-mail");
  }
  NewUser user(Kind::google, name_from({proof->name, email.substr(0, email.find('@'))}),
               parts_.settings.signup_opening_balance);
  user.email = email;
  return logged_in(found_or_made(parts_.users.by_email(email), user), now);
}

Answer SignInRoutes::social_login(const auth::FormFields& form, std::int64_t now) const {
  return form.get(std::string(field::identity_token)).empty() ? guest_login(form, now) : facebook_login(form, now);
}

// The first login with a free id creates the account and draws its secret; later logins with that
// id must bring the secret back. Unlike the other token-less login, this one does not go through
// the throttle's count of e-mail addresses.
Answer SignInRoutes::guest_login(const auth::FormFields& form, std::int64_t now) const {
  const std::string id = get(form, field::user_id);
  if (!guest_id(id)) return failure("a guest id has six digits, 100000 to 999998");
  const auto found = parts_.users.by_id(id);
  if (!found) return failure(found.failure());
  if (*found) {
    const UserRecord& user = **found;
    const std::string secret = get(form, field::guest_secret);
    // The kind is tested before the secret, since only guest accounts are given a secret hash.
    if (user.kind != Kind::guest) return failure("this id belongs to another account");
    if (secret.empty()) return failure("this guest id is taken: its guest secret is needed");
    if (!parts_.passwords.matches(secret, user.guest_secret_hash)) return failure("wrong guest secret");
    return socially_in(user, "", now);
  }
  // Only the hash is stored, so the answer to this login is the one place where the device can
  // learn the secret.
  const std::string secret = PasswordHasher::random_secret();
  const auto hash = parts_.passwords.hash(secret);
  if (!hash) return failure(hash.failure());
  const std::string name = get(form, field::name);
  const std::string avatar = get(form, field::avatar_url);
  // The opening balance is the server's, whatever total_winning the device sent.
  NewUser guest(Kind::guest, name.empty() ? kGuestName : name, parts_.settings.guest_opening_balance);
  guest.user_id = id;
  guest.guest_secret_hash = *hash;
  guest.avatar = avatar.empty() ? kGuestAvatar : avatar;
  // The store tests the id again while creating, so an id taken since the lookup above ends in a
  // conflict instead of a second account.
  const auto made = parts_.users.create(guest);
  if (!made) return failure(made.failure());
  ludo::logf("backend: guest account {} made", id);
  return socially_in(*made, secret, now);
}

Answer SignInRoutes::facebook_login(const auth::FormFields& form, std::int64_t now) const {
  const std::string id = get(form, field::user_id);
  const auto proof = parts_.proof.check(get(form, field::identity_token), now);
  if (!proof) return failure("Facebook login refused: " + proof.error());
  // The token's subject ties it to the id: for id 123 it must be "facebook:123". Without this a
  // valid token of one person would open the account of another.
  if (id.empty() || proof->route != "facebook" || proof->subject != "facebook:" + id) {
    return failure("Facebook login refused: the sign-in token is not for this id");
  }
  const std::string name = name_from({get(form, field::name), proof->name});
  const std::string avatar = get(form, field::avatar_url);
  const auto found = parts_.users.by_id(id);
  if (!found) return failure(found.failure());
  // Accounts of every kind share one id column, so a Facebook id can equal an id that was given to
  // another kind.
  if (*found && (*found)->kind != Kind::facebook) return failure("this id belongs to another account");
  if (*found) {
    if (const auto changed = parts_.users.update_profile(id, name, avatar); !changed) return failure(changed.failure());
    // The record was read before the update, which does no harm: the answer uses only its id and
    // kind, and the update changes neither.
    return socially_in(**found, "", now);
  }
  NewUser user(Kind::facebook, name, parts_.settings.signup_opening_balance);
  user.user_id = id;
  user.avatar = avatar;
  const auto made = parts_.users.create(user);
  if (!made) return failure(made.failure());
  return socially_in(*made, "", now);
}

// A lookup has three outcomes: failed, none, or an account. A failure must not pass for "none", or
// a storage error would lead to an attempt to create the account. The caller builds `make` in any
// case; it is used only for "none".
ludo::Result<UserRecord> SignInRoutes::found_or_made(const UserStore::Found& found, const NewUser& make) const {
  if (!found) return found.failure();
  if (*found) return **found;
  return parts_.users.create(make);
}

Answer SignInRoutes::logged_in(const ludo::Result<UserRecord>& user, std::int64_t now) const {
  if (!user) return failure(user.failure());
  ludo::logf("backend: {} logged in ({})", user->user_id, kind_name(user->kind));
  Answer in = success("login successful");
  in.body[answer::data] = user_record_json(*user, RecordFor::login);
  in.body[answer::login_status] = boost::json::object{{answer::status, answer::success}};
  return parts_.sessions.with_session(user->user_id, std::move(in), now);
}

Answer SignInRoutes::socially_in(const UserRecord& user, const std::string& secret, std::int64_t now) const {
  ludo::logf("backend: {} logged in ({})", user.user_id, kind_name(user.kind));
  Answer in = success("login successful");
  in.body[answer::user_id] = user.user_id;
  // Empty for every login but the one that created the guest, so the field is then left out.
  if (!secret.empty()) in.body[answer::guest_secret] = secret;
  return parts_.sessions.with_session(user.user_id, std::move(in), now);
}

}  // namespace backend
