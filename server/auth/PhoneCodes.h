#pragma once
// One-time codes for phone numbers. A code lives for a while, allows a few wrong tries and is
// gone once used; each number and each client address may ask for only so many codes per
// window, so one client cannot fill the table that every other client needs. Every table is
// bounded, a refused request adds to none of them, and expiry walks them in time order instead
// of scanning them. Thread-safe.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>

#include "server/auth/WindowCounts.h"

namespace auth {

struct PhoneCodeRules {
  std::int64_t code_lifetime_seconds = 300;
  int max_attempts = 5;  // wrong codes before the verification is dropped
  int sends_per_window = 3;
  int sends_per_address = 10;  // codes one client (an IPv4 host, an IPv6 /64) may ask for per window
  std::int64_t send_window_seconds = 600;
  std::size_t max_pending = 10'000;  // verifications held at once, over all numbers
};

class PhoneCodes {
 public:
  struct Issued {
    std::string number;  // the number in its normal form, where the code goes
    std::string verification_id;
    std::string resend_token;
    std::string code;  // for the sender only
  };
  // Why a request was refused: the caller answers each differently.
  enum class Refusal { bad_number, rate_limited, busy, unknown, wrong_code, used_up, expired };
  struct Refused {
    Refusal why;
    std::string message;
  };
  // What the tables hold, for the metrics.
  struct Sizes {
    std::size_t pending = 0;
    std::size_t numbers = 0;    // numbers with sends inside the window
    std::size_t addresses = 0;  // client addresses with sends inside the window
    friend bool operator==(const Sizes&, const Sizes&) = default;
  };

  explicit PhoneCodes(PhoneCodeRules rules);

  // A fresh code for `number` (any form normal_phone_number takes), asked for by the client at
  // `address` ("host:port", as the transport gives it). A `resend_token` of an earlier code for
  // the same number retires that code; any other token is ignored.
  std::variant<Issued, Refused> issue(const std::string& number, const std::string& resend_token,
                                      const std::string& address, std::int64_t now);
  // The verified number when `code` is the verification's code, unexpired; the verification is
  // then used up. A wrong code counts against the verification's attempts.
  std::variant<std::string, Refused> verify(const std::string& verification_id, const std::string& code,
                                            std::int64_t now);

  Sizes sizes();

 private:
  struct Pending {
    std::string number;
    std::string code;
    std::string resend_token;
    std::int64_t expires_at = 0;
    int wrong = 0;
  };
  using PendingMap = std::unordered_map<std::string, Pending>;

  void drop_expired(std::int64_t now);
  void drop(PendingMap::iterator it);
  void retire(const std::string& number, const std::string& resend_token);

  const PhoneCodeRules rules_;
  std::mutex mutex_;
  PendingMap pending_;                                         // by verification id
  std::set<std::pair<std::int64_t, std::string>> by_expiry_;   // (expires at, verification id)
  std::unordered_map<std::string, std::string> by_resend_;     // resend token -> verification id
  WindowCounts number_sends_;
  WindowCounts address_sends_;
};

}  // namespace auth
