#pragma once
// A room's custom properties: string keys to JSON values, and the keys the lobby lists (which may
// name keys not set yet). Random joins match only on the lobby-listed keys.

#include <boost/json/object.hpp>
#include <string>
#include <vector>

#include "rooms/Failure.h"
#include "rooms/Limits.h"

namespace rooms {

class Properties {
 public:
  Properties() = default;

  // Properties from `values` (null values are not kept) and `lobby_keys`. Fails with `invalid`
  // for too many keys, an empty or too long key, or a repeated lobby key; `too_large` when the
  // values encode past the limit.
  static Result<Properties> make(const boost::json::object& values, std::vector<std::string> lobby_keys,
                                 const Limits& limits);

  // Merges `changes` in (a null value removes the key) when the merged set stays within the
  // limits; returns the keys whose value changed, with the new value (null: removed). On failure,
  // as make(), nothing changes.
  Result<boost::json::object> merge(const boost::json::object& changes, const Limits& limits);

  const boost::json::object& values() const { return values_; }
  const std::vector<std::string>& lobby_keys() const { return lobby_keys_; }
  // The lobby-listed keys that are set, with their values.
  boost::json::object lobby_values() const;
  // Every key of `expected` is lobby-listed and set to an equal value.
  bool lobby_holds(const boost::json::object& expected) const;

 private:
  bool is_lobby_key(std::string_view key) const;

  boost::json::object values_;
  std::vector<std::string> lobby_keys_;
};

// Checks the keys of a property set or query: at most `limits.max_properties`, each 1 to
// `limits.max_property_key_bytes` long; `invalid` otherwise.
Result<void> check_property_keys(const boost::json::object& values, const Limits& limits);

}  // namespace rooms
