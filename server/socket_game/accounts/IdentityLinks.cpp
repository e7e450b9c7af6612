/*
 * Looks up and inserts the rows that tie an identity's subject to one account id, each method
 * running a single statement and handing a database failure back unchanged.
 */
#include "server/socket_game/accounts/IdentityLinks.h"

namespace socket_game {

ludo::Result<std::optional<std::int64_t>> IdentityLinks::account_of(const std::string& subject) const {
  const auto rows = db_.query("SELECT user_id FROM account_identities WHERE subject = ?1", {subject});
  if (!rows) return rows.failure();
  // An unknown subject is a success holding nothing, so a caller can tell it from a failed read.
  if (rows->empty()) return std::optional<std::int64_t>{};
  const auto id = rows->front().int64("user_id");
  if (!id) return id.failure();
  return std::optional<std::int64_t>{*id};
}

ludo::Result<void> IdentityLinks::link(const std::string& subject, std::int64_t user_id) {
  const auto inserted =
      db_.execute("INSERT INTO account_identities (subject, user_id) VALUES (?1, ?2)", {subject, user_id});
  if (!inserted) return inserted.failure();
  return {};
}

}  // namespace socket_game
