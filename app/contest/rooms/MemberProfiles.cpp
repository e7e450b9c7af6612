/*
 * Answers profile lookups from an in-memory map before Fetch returns, handing out a pointer into
 * that map or an error text.
 */
#include "app/contest/rooms/MemberProfiles.h"

namespace contest {

void KnownProfiles::Fetch(const std::string& userId, Answer answer) {
  const auto found = known.find(userId);
  if (found == known.end()) {
    answer(nullptr, "no profile known for " + userId);
    return;
  }
  answer(&found->second, {});
}

}  // namespace contest
