#pragma once
// The only way points (the socket line's coins) change on the server. Every change is one ledger
// row written in the same transaction as the balance, under an idempotency key, so a retried
// request never pays twice; a balance never goes below zero.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace socket_game {

// Reasons the ledger's readers rely on: the rank lists add up "prize" rows.
namespace points_reason {
inline constexpr std::string_view kStake = "stake";
inline constexpr std::string_view kPrize = "prize";
inline constexpr std::string_view kRefund = "refund";
inline constexpr std::string_view kSignup = "signup";
inline constexpr std::string_view kSpin = "spin";
inline constexpr std::string_view kVideo = "video";
inline constexpr std::string_view kReferral = "referral";
}  // namespace points_reason

struct PointsChange {
  std::int64_t user_id = 0;
  std::int64_t delta = 0;       // positive credits, negative debits
  std::string reason;           // "stake", "prize", "spin", "referral", "video", ...
  std::string idempotency_key;  // e.g. "stake:<room>:<user>"; a repeated key changes nothing
};

struct GameRecord {
  std::int64_t user_id = 0;
  bool online = true;           // online room (true) or private room with friends (false)
  bool won = false;
  int tokens_captured_mine = 0;       // own pawns lost
  int tokens_captured_opponents = 0;  // opponents' pawns taken
  std::string idempotency_key;        // "game:<room>:<user>"
};

// How an account's picture is shown to others: the photo this server stores and serves (empty
// for none) and, failing one, the built-in avatar chosen (a key, empty for none).
struct ShownPicture {
  std::string photo;
  std::string avatar;
};

class Ledger {
 public:
  virtual ~Ledger() = default;

  // Applies the change and returns the balance after it (the same balance again for a repeated
  // key). An error, and nothing changed, when the account is unknown or a debit would go below 0.
  virtual ludo::Result<std::int64_t> change_points(const PointsChange& change) = 0;

  // The balance the server holds for the account; an error for an unknown account.
  virtual ludo::Result<std::int64_t> points_of(std::int64_t user_id) const = 0;

  // The account's level, shown in room member lists; an error for an unknown account.
  virtual ludo::Result<int> level_of(std::int64_t user_id) const = 0;

  // The account's picture as room member lists show it; an error for an unknown account.
  virtual ludo::Result<ShownPicture> picture_of(std::int64_t user_id) const = 0;

  // Counts a finished game in the account's statistics (played, won, streaks, captures), once
  // per key.
  virtual ludo::Result<void> record_game(const GameRecord& record) = 0;
};

}  // namespace socket_game
