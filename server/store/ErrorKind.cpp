/*
 * Marks an error message with its failure kind as a leading tag and recovers the kind by matching
 * that prefix. Both directions use kTags, so they stay in step; no tag may begin with another.
 */
#include "server/store/ErrorKind.h"

#include <array>
#include <utility>

namespace store {

namespace {

constexpr std::array<std::pair<ErrorKind, std::string_view>, 4> kTags = {{
    {ErrorKind::unique_violation, "unique violation: "},
    {ErrorKind::constraint_violation, "constraint violation: "},
    {ErrorKind::conflict, "conflict: "},
    {ErrorKind::connection, "connection: "},
}};

}  // namespace

ludo::Error store_error(ErrorKind kind, std::string_view detail) {
  for (const auto& [tagged, tag] : kTags) {
    if (tagged == kind) return ludo::error(std::string(tag).append(detail));
  }
  // Reached for `other`, which has no row in kTags.
  return ludo::error(std::string(detail));
}

ErrorKind error_kind(std::string_view message) {
  for (const auto& [kind, tag] : kTags) {
    if (message.starts_with(tag)) return kind;
  }
  return ErrorKind::other;
}

}  // namespace store
