#pragma once
// One-time codes for phone numbers. A code lives for a while, allows a few wrong tries and is
// gone once used; each number may ask for only so many codes per window. Thread-safe.

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "common/Result.h"

namespace auth {

struct PhoneCodeRules {
  std::int64_t code_lifetime_seconds = 300;
  int max_attempts = 5;  // wrong codes before the verification is dropped
  int sends_per_window = 3;
  std::int64_t send_window_seconds = 600;
  std::size_t max_pending = 10'000;  // verifications held at once, over all numbers
};

class PhoneCodes {
 public:
  struct Issued {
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

  explicit PhoneCodes(PhoneCodeRules rules) : rules_(rules) {}

  // "+" and 6 to 15 digits.
  static bool valid_number(const std::string& number);

  // A fresh code for `number`. A `resend_token` of an earlier code for the same number retires
  // that code; any other token is ignored.
  std::variant<Issued, Refused> issue(const std::string& number, const std::string& resend_token, std::int64_t now);
  // The verified number when `code` is the verification's code, unexpired; the verification is
  // then used up. A wrong code counts against the verification's attempts.
  std::variant<std::string, Refused> verify(const std::string& verification_id, const std::string& code,
                                            std::int64_t now);

 private:
  struct Pending {
    std::string number;
    std::string code;
    std::string resend_token;
    std::int64_t expires_at = 0;
    int wrong = 0;
  };
  void drop_expired(std::int64_t now);
  bool rate_limited(const std::string& number, std::int64_t now);

  const PhoneCodeRules rules_;
  std::mutex mutex_;
  std::map<std::string, Pending> pending_;                     // by verification id
  std::map<std::string, std::deque<std::int64_t>> sends_;      // send times by number, inside the window
};

}  // namespace auth
