/*
 * Keeps one current test identity and trades it for credentials that work once. choose replaces
 * the identity, authorize stores a copy of it under a random credential with an expiry time, and
 * redeem takes that entry out and returns the copy. One mutex guards both the identity and the
 * credential table.
 */
#include "server/auth/SocialStandIn.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "server/transport/socketio/RandomId.h"

namespace auth {

namespace {

constexpr std::size_t kMaxField = 200;

bool printable(const std::string& text) {
  // Taking unsigned char keeps UTF-8 bytes above 0x7f from turning negative and counting as
  // control characters.
  return std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

ludo::Result<TestIdentity> TestIdentity::parse(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream fields(text);
  for (std::string part; std::getline(fields, part, ',');) parts.push_back(part);
  // "7,Ann" gives two parts, and the resize below leaves email and picture empty. "7," gives one
  // part, since getline yields nothing after a final comma, and is refused here.
  if (parts.size() < 2 || parts.size() > 4) return ludo::error(ludo::ErrorKind::bad_input, "a test identity is \"id,name[,email[,picture]]\"");
  parts.resize(4);
  TestIdentity identity{parts[0], parts[1], parts[2], parts[3]};
  if (const auto why = refusal(identity)) return ludo::error(ludo::ErrorKind::bad_input, *why);
  return identity;
}

std::optional<std::string> TestIdentity::refusal(const TestIdentity& identity) {
  if (identity.id.empty() || identity.name.empty()) return "a test identity needs an id and a name";
  for (const auto* field : {&identity.id, &identity.name, &identity.email, &identity.picture_url}) {
    if (field->size() > kMaxField || !printable(*field)) return "a test identity's fields are short printable texts";
  }
  return std::nullopt;
}

SocialStandIn::SocialStandIn(std::string provider, std::optional<TestIdentity> configured)
    : provider_(std::move(provider)), current_(std::move(configured)) {}

void SocialStandIn::choose(TestIdentity identity) {
  std::lock_guard lock(mutex_);
  // Credentials already handed out hold their own copy, so they still redeem as the earlier
  // identity.
  current_ = std::move(identity);
}

std::optional<TestIdentity> SocialStandIn::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

std::optional<SocialStandIn::Grant> SocialStandIn::authorize(std::int64_t now) {
  std::lock_guard lock(mutex_);
  if (!current_) return std::nullopt;
  // Lapsed entries go first, so an unexpired credential is evicted only when 10,000 of them are
  // still held.
  std::erase_if(credentials_, [now](const auto& entry) { return entry.second.expires_at <= now; });
  // A flood of grants that are never redeemed must not grow without end: the oldest expire first.
  while (credentials_.size() >= kMaxCredentials) {
    credentials_.erase(std::min_element(credentials_.begin(), credentials_.end(), [](const auto& a, const auto& b) {
      return a.second.expires_at < b.second.expires_at;
    }));
  }
  Grant grant{*current_, transport::socketio::random_id()};
  credentials_[grant.credential] = Issued{grant.identity, now + kCredentialLifetime};
  return grant;
}

ludo::Result<TestIdentity> SocialStandIn::redeem(const std::string& credential, std::int64_t now) {
  std::lock_guard lock(mutex_);
  const auto it = credentials_.find(credential);
  if (it == credentials_.end()) return ludo::error("unknown or used credential");
  Issued issued = std::move(it->second);
  // Erased before the time is tested, so a late try uses the credential up as well. The entry is
  // moved out first because erasing ends `it`.
  credentials_.erase(it);
  if (issued.expires_at <= now) return ludo::error("the credential has expired");
  return issued.identity;
}

}  // namespace auth
