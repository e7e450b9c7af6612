#pragma once
// Which account each signed-in identity of the sign-in service owns ("google:<id>", "phone:+49..."):
// one identity per account and one account per identity, so a token opens only its own account.

#include <cstdint>
#include <optional>
#include <string>

#include "common/Result.h"
#include "server/store/Database.h"

namespace socket_game {

class IdentityLinks {
 public:
  explicit IdentityLinks(store::Database& db) : db_(db) {}

  ludo::Result<std::optional<std::int64_t>> account_of(const std::string& subject) const;
  // Ties `subject` to the account; an error when either is tied already.
  ludo::Result<void> link(const std::string& subject, std::int64_t user_id);

 private:
  store::Database& db_;
};

}  // namespace socket_game
