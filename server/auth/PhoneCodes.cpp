#include "server/auth/PhoneCodes.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

#include "server/auth/Sodium.h"
#include "server/transport/socketio/RandomId.h"

namespace auth {

namespace {

std::string six_digits() {
  ensure_sodium();
  return fmt::format("{:06}", randombytes_uniform(1'000'000));
}

bool same_code(const std::string& a, const std::string& b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

bool PhoneCodes::valid_number(const std::string& number) {
  if (number.size() < 7 || number.size() > 16 || number.front() != '+') return false;
  return std::all_of(number.begin() + 1, number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

void PhoneCodes::drop_expired(std::int64_t now) {
  std::erase_if(pending_, [now](const auto& entry) { return entry.second.expires_at <= now; });
  for (auto it = sends_.begin(); it != sends_.end();) {
    auto& times = it->second;
    while (!times.empty() && times.front() + rules_.send_window_seconds <= now) times.pop_front();
    it = times.empty() ? sends_.erase(it) : std::next(it);
  }
}

bool PhoneCodes::rate_limited(const std::string& number, std::int64_t now) {
  auto& times = sends_[number];
  if (static_cast<int>(times.size()) >= rules_.sends_per_window) return true;
  times.push_back(now);
  return false;
}

std::variant<PhoneCodes::Issued, PhoneCodes::Refused> PhoneCodes::issue(const std::string& number,
                                                                        const std::string& resend_token,
                                                                        std::int64_t now) {
  if (!valid_number(number)) return Refused{Refusal::bad_number, "not a phone number in international form"};
  std::lock_guard lock(mutex_);
  drop_expired(now);
  if (rate_limited(number, now)) return Refused{Refusal::rate_limited, "too many codes for this number; try later"};
  if (!resend_token.empty()) {
    std::erase_if(pending_, [&](const auto& entry) {
      return entry.second.number == number && same_code(entry.second.resend_token, resend_token);
    });
  }
  if (pending_.size() >= rules_.max_pending) return Refused{Refusal::busy, "too many verifications under way"};
  Issued issued{transport::socketio::random_id(), transport::socketio::random_id(), six_digits()};
  pending_[issued.verification_id] =
      Pending{number, issued.code, issued.resend_token, now + rules_.code_lifetime_seconds, 0};
  return issued;
}

std::variant<std::string, PhoneCodes::Refused> PhoneCodes::verify(const std::string& verification_id,
                                                                  const std::string& code, std::int64_t now) {
  std::lock_guard lock(mutex_);
  const auto it = pending_.find(verification_id);
  if (it == pending_.end()) return Refused{Refusal::unknown, "no such verification"};
  if (it->second.expires_at <= now) {
    pending_.erase(it);
    return Refused{Refusal::expired, "the code has expired"};
  }
  if (!same_code(it->second.code, code)) {
    if (++it->second.wrong >= rules_.max_attempts) {
      pending_.erase(it);
      return Refused{Refusal::used_up, "too many wrong codes; ask for a new one"};
    }
    return Refused{Refusal::wrong_code, "wrong code"};
  }
  std::string number = std::move(it->second.number);
  pending_.erase(it);
  return number;
}

}  // namespace auth
