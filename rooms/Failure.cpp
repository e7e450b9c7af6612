/*
 * Turns a refusal's reason into its word by using the enumerator's value as an index.
 */
#include "rooms/Failure.h"

#include <array>
#include <cstddef>

namespace rooms {
namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, 12> kReasonNames = {
    "invalid",  "name_taken",  "not_found", "full",       "closed",       "already_member",
    "no_match", "not_in_room", "too_large", "cache_full", "rate_limited", "too_many_rooms",
};
// Catches a missing name, not a swapped one, and relies on too_many_rooms staying last.
static_assert(kReasonNames.size() == static_cast<std::size_t>(Reason::too_many_rooms) + 1);

}  // namespace

std::string_view reason_name(Reason reason) { return kReasonNames.at(static_cast<std::size_t>(reason)); }

}  // namespace rooms
