#pragma once
// The lobby's rewards, paid by the server through the ledger within LobbyRules: the spin wheel
// (one spin per period), rewarded videos (a daily limit) and referral codes (once per new player,
// never one's own code). The client only reports what it shows; these checks decide what is paid.

#include <cstdint>

#include "common/Result.h"
#include "server/socket_game/accounts/AccountStore.h"
#include "server/socket_game/accounts/LobbyRules.h"

namespace socket_game {

struct SpinAnswer {
  bool granted = false;
  std::int64_t seconds_left = 0;  // until the next spin, when not granted
};

struct Bounce {
  std::int64_t bounce = 0;       // referral rewards credited since the last collection
  std::int64_t refer_count = 0;  // players who used the account's code
};

class RewardBook {
 public:
  RewardBook(AccountStore& accounts, const LobbyRules& rules);

  // Grants the period's spin, or answers the one granted and not yet paid; refuses with the time
  // left once it has paid.
  ludo::Result<SpinAnswer> request_spin(std::int64_t user_id);

  // The client holds `claimed` points, more than the server's `held`: the difference is paid when
  // it is the prize of the granted spin (1 to spin_max_prize) or one rewarded video within the
  // day's limit. The new balance; an error, and nothing paid, for anything else.
  ludo::Result<std::int64_t> claim(std::int64_t user_id, std::int64_t held, std::int64_t claimed);

  // The new player enters a friend's code: both get referral_reward, once. An error naming why
  // for an unknown code, one's own code, a second code, or the friend one referred.
  ludo::Result<std::int64_t> use_referral(std::int64_t user_id, const std::string& code);

  // What the code's owner was credited since the last call, and its referral count.
  ludo::Result<Bounce> collect_bounce(std::int64_t user_id);

 private:
  ludo::Result<bool> claim_spin(std::int64_t user_id, std::int64_t delta);
  ludo::Result<bool> claim_video(std::int64_t user_id, std::int64_t delta);

  AccountStore& accounts_;
  store::Database& db_;
  const LobbyRules& rules_;
};

}  // namespace socket_game
