/*
 * Hands out six-digit codes and checks them, keeping each open verification in three tables that
 * must agree: by id, by expiry time and by resend token. issue sweeps out what has lapsed, tests
 * the limits and then fills all three tables; verify looks the id up and ends the verification on
 * success, on expiry or after too many wrong codes. Entries leave through drop alone, which keeps
 * the tables in step. The public methods take the mutex, and the private helpers expect it to be
 * held.
 */
#include "server/auth/PhoneCodes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sodium.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "server/auth/PhoneNumbers.h"
#include "server/auth/Sodium.h"
#include "server/transport/socketio/RandomId.h"

namespace auth {

namespace {

std::string six_digits() {
  ensure_sodium();
  // Drawn evenly from 0 to 999,999 and padded with zeros, so 42 becomes "000042".
  return fmt::format("{:06}", randombytes_uniform(1'000'000));
}

bool same_code(const std::string& a, const std::string& b) {
  // The sizes are compared first because sodium_memcmp reads a.size() bytes from both texts; its
  // time does not tell where they differ.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The client that "host:port" (as the transport writes it: "1.2.3.4:5000", "::1:5000" or
// "[::1]:5000") counts as, so every connection of one client counts alike: an IPv4 host, or the
// /64 network of an IPv6 host, since one subscriber holds a whole /64.
std::string client_of(const std::string& address) {
  std::string host = address.substr(0, address.rfind(':'));
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) != 1) return host;
  if (IN6_IS_ADDR_V4MAPPED(&v6)) return fmt::format("{}.{}.{}.{}", v6.s6_addr[12], v6.s6_addr[13], v6.s6_addr[14], v6.s6_addr[15]);
  // The first eight bytes are the network: 2001:db8:1:2::5 gives "20010db800010002/64".
  return fmt::format("{:02x}/64", fmt::join(v6.s6_addr, v6.s6_addr + 8, ""));
}

}  // namespace

PhoneCodes::PhoneCodes(PhoneCodeRules rules)
    : rules_(rules),
      number_sends_(rules.sends_per_window, rules.send_window_seconds),
      address_sends_(rules.sends_per_address, rules.send_window_seconds) {}

void PhoneCodes::drop(PendingMap::iterator it) {
  by_expiry_.erase({it->second.expires_at, it->first});
  by_resend_.erase(it->second.resend_token);
  // The map entry goes last, since the two erasures above read their keys from it.
  pending_.erase(it);
}

void PhoneCodes::drop_expired(std::int64_t now) {
  while (!by_expiry_.empty() && by_expiry_.begin()->first <= now) drop(pending_.find(by_expiry_.begin()->second));
  number_sends_.expire(now);
  address_sends_.expire(now);
}

void PhoneCodes::retire(const std::string& number, const std::string& resend_token) {
  const auto token = by_resend_.find(resend_token);
  if (token == by_resend_.end()) return;
  // The token is the key, so it matched in full; it retires only a code of the same number.
  const auto it = pending_.find(token->second);
  if (it->second.number == number) drop(it);
}

std::variant<PhoneCodes::Issued, PhoneCodes::Refused> PhoneCodes::issue(const std::string& typed,
                                                                        const std::string& resend_token,
                                                                        const std::string& address,
                                                                        std::int64_t now) {
  const auto number = normal_phone_number(typed);
  if (!number) return Refused{Refusal::bad_number, "not a phone number in international form"};
  const auto client = client_of(address);
  std::lock_guard lock(mutex_);
  drop_expired(now);
  // Every check comes before anything is counted, so a refused request leaves no trace.
  if (address_sends_.full(client)) return Refused{Refusal::rate_limited, "too many codes asked for from this address; try later"};
  if (number_sends_.full(*number)) return Refused{Refusal::rate_limited, "too many codes for this number; try later"};
  // A resend frees its own place before the table size is tested: with 10,000 held, it leaves
  // 9,999. It comes after the send limits, so a rate-limited resend keeps the earlier code usable.
  if (!resend_token.empty()) retire(*number, resend_token);
  if (pending_.size() >= rules_.max_pending) return Refused{Refusal::busy, "too many verifications under way"};
  number_sends_.count(*number, now);
  address_sends_.count(client, now);
  Issued issued{*number, transport::socketio::random_id(), transport::socketio::random_id(), six_digits()};
  const auto expires_at = now + rules_.code_lifetime_seconds;
  pending_.emplace(issued.verification_id, Pending{*number, issued.code, issued.resend_token, expires_at, 0});
  by_expiry_.emplace(expires_at, issued.verification_id);
  by_resend_.emplace(issued.resend_token, issued.verification_id);
  return issued;
}

std::variant<std::string, PhoneCodes::Refused> PhoneCodes::verify(const std::string& verification_id,
                                                                  const std::string& code, std::int64_t now) {
  std::lock_guard lock(mutex_);
  const auto it = pending_.find(verification_id);
  if (it == pending_.end()) return Refused{Refusal::unknown, "no such verification"};
  // Nothing is swept here, so the time is tested again. A code issued at 1000 for 300 seconds
  // works at 1299 and is refused at 1300; once issue has swept it, the answer is unknown instead.
  if (it->second.expires_at <= now) {
    drop(it);
    return Refused{Refusal::expired, "the code has expired"};
  }
  if (!same_code(it->second.code, code)) {
    // With five attempts allowed, four wrong codes answer wrong_code and the fifth drops the
    // verification.
    if (++it->second.wrong >= rules_.max_attempts) {
      drop(it);
      return Refused{Refusal::used_up, "too many wrong codes; ask for a new one"};
    }
    return Refused{Refusal::wrong_code, "wrong code"};
  }
  std::string number = std::move(it->second.number);
  drop(it);
  return number;
}

PhoneCodes::Sizes PhoneCodes::sizes() {
  std::lock_guard lock(mutex_);
  return {pending_.size(), number_sends_.keys(), address_sends_.keys()};
}

}  // namespace auth
