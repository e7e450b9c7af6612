/*
 * Sends tournaments and newly settled withdrawals to players, once per period for every bound
 * connection. start posts a delayed tick, tick pushes to each connection and calls start again, so
 * the chain keeps itself going. Failures are logged inside push_to and never break that chain. The
 * delayed task holds a bare pointer to this object, which must therefore outlive it.
 */
#include "server/socket_game/accounts/PushSchedule.h"

#include "common/Log.h"
#include "protocol/socket/Events.h"
#include "server/socket_game/Replies.h"

namespace socket_game {

namespace event = protocol::socket::event;

PushSchedule::PushSchedule(LobbyFeeds& feeds, const Sessions& sessions, transport::socketio::Strand strand,
                           std::chrono::milliseconds period)
    : feeds_(feeds), sessions_(sessions), strand_(std::move(strand)), period_(period) {}

void PushSchedule::start() {
  strand_.post_after(period_, [this] { tick(); });
}

void PushSchedule::tick() {
  for (const auto& [account, conn] : sessions_.bound_connections()) push_to(conn, account.user_id);
  // Posted after the pushes, so two passes never overlap and the period counts from the end of a
  // pass.
  start();
}

void PushSchedule::push_to(const transport::socketio::ConnectionPtr& conn, std::int64_t user_id) {
  const auto list = feeds_.tournaments();
  if (!list) {
    // A failed tournament list doesn't hold back the withdrawals, which are read separately.
    ludo::logf("game: tournaments not pushed: {}", list.error());
  } else {
    conn->emit(event::GET_TOURNAMENTS_RESULT, *list);
  }
  const auto settled = feeds_.unreported_withdrawals(user_id);
  if (!settled) return ludo::logf("game: withdrawals not pushed: {}", settled.error());
  for (const auto& withdrawal : *settled) {
    // Marking first keeps a sign-in push and a periodic one from both telling it; a notice that
    // cannot be sent is unmarked, so the player hears it on a later connection.
    const auto marked = feeds_.mark_reported(withdrawal.id);
    if (!marked) return ludo::logf("game: withdrawal {} not marked as told: {}", withdrawal.id, marked.error());
    // False means another push has already marked this withdrawal, so it is skipped and the next
    // one tried.
    if (!*marked) continue;
    if (!conn->emit(event::GET_WITHDRAWAL_RESULT, boost::json::object{{"result", withdrawal.paid ? kSuccess : kFailure}})) {
      if (const auto undone = feeds_.unmark_reported(withdrawal.id); !undone) {
        ludo::logf("game: withdrawal {} lost its notice: {}", withdrawal.id, undone.error());
      }
      // The connection takes no more, so the remaining withdrawals stay unmarked for a later push.
      return;
    }
  }
}

}  // namespace socket_game
