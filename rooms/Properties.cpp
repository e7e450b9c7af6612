/*
 * Keeps a room's property set within its limits, with one write path: make() checks the lobby
 * keys, then merges the initial values into an empty set, so creation and later changes obey the
 * same rules. merge() builds the result on a copy and commits it only once it passes. The lobby
 * functions read the stored values through the lobby key list, which stays as make() set it.
 */
#include "rooms/Properties.h"

#include <fmt/format.h>

#include <algorithm>
#include <boost/json/serialize.hpp>

namespace rooms {
namespace {

Result<void> check_key(std::string_view key, const Limits& limits) {
  if (key.empty() || key.size() > limits.max_property_key_bytes) {
    return Failure{Reason::invalid,
                   fmt::format("a property key must be 1 to {} bytes long", limits.max_property_key_bytes)};
  }
  return {};
}

// The size that counts is that of the whole set encoded as JSON text, with braces, quotes and key
// names: {"a":1} takes 7 bytes.
Result<void> check_values(const boost::json::object& values, const Limits& limits) {
  if (auto keys = check_property_keys(values, limits); !keys) return keys;
  const std::size_t bytes = boost::json::serialize(values).size();
  if (bytes > limits.max_properties_bytes) {
    return Failure{Reason::too_large,
                   fmt::format("room properties take {} bytes, at most {}", bytes, limits.max_properties_bytes)};
  }
  return {};
}

}  // namespace

Result<void> check_property_keys(const boost::json::object& values, const Limits& limits) {
  if (values.size() > limits.max_properties) {
    return Failure{Reason::invalid, fmt::format("{} properties, at most {}", values.size(), limits.max_properties)};
  }
  for (const auto& entry : values) {
    if (auto key = check_key(entry.key(), limits); !key) return key;
  }
  return {};
}

Result<Properties> Properties::make(const boost::json::object& values, std::vector<std::string> lobby_keys,
                                    const Limits& limits) {
  if (lobby_keys.size() > limits.max_lobby_keys) {
    return Failure{Reason::invalid, fmt::format("{} lobby keys, at most {}", lobby_keys.size(), limits.max_lobby_keys)};
  }
  for (auto key = lobby_keys.begin(); key != lobby_keys.end(); ++key) {
    if (auto checked = check_key(*key, limits); !checked) return checked.failure();
    // Searches only the keys before this one: in "a", "b", "a" the third key finds the first,
    // while a key without an earlier twin ends the search at itself.
    if (std::find(lobby_keys.begin(), key, *key) != key) {
      return Failure{Reason::invalid, fmt::format("lobby key \"{}\" is given twice", *key)};
    }
  }
  Properties properties;
  properties.lobby_keys_ = std::move(lobby_keys);
  auto merged = properties.merge(values, limits);
  if (!merged) return merged.failure();
  return properties;
}

// With {"a":1,"b":2} stored, the changes {"a":1,"b":null,"c":3} leave {"a":1,"c":3} and return
// {"b":null,"c":3}.
Result<boost::json::object> Properties::merge(const boost::json::object& changes, const Limits& limits) {
  boost::json::object next = values_;
  boost::json::object changed;
  for (const auto& [key, value] : changes) {
    const boost::json::value* old = next.if_contains(key);
    if (value.is_null()) {
      if (old == nullptr) continue;
      next.erase(key);
    } else {
      if (old != nullptr && *old == value) continue;
      next[key] = value;
    }
    changed[key] = value;
  }
  // The limits apply to the merged set, not to the changes, so a full set can still swap one key
  // for another in a single call.
  if (auto checked = check_values(next, limits); !checked) return checked.failure();
  values_ = std::move(next);
  return changed;
}

boost::json::object Properties::lobby_values() const {
  boost::json::object listed;
  for (const std::string& key : lobby_keys_) {
    if (const auto* value = values_.if_contains(key)) listed[key] = *value;
  }
  return listed;
}

// An empty `expected` matches. A null in it matches nothing, since merge() never stores a null
// under a key.
bool Properties::lobby_holds(const boost::json::object& expected) const {
  return std::all_of(expected.begin(), expected.end(), [&](const auto& wanted) {
    const auto* value = values_.if_contains(wanted.key());
    return value != nullptr && is_lobby_key(wanted.key()) && *value == wanted.value();
  });
}

bool Properties::is_lobby_key(std::string_view key) const {
  return std::find(lobby_keys_.begin(), lobby_keys_.end(), key) != lobby_keys_.end();
}

}  // namespace rooms
