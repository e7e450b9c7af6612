/*
 * Holds integers and text in an in-memory map that mirrors one JSON object on disk. The
 * constructor fills the map from the file, the getters read only the map, and each setter or
 * effective removal rewrites the whole file through save(). A missing file leaves the map empty.
 */
#include "app/platform/engine/Preferences.h"

#include <boost/json.hpp>
#include <limits>

#include "common/Files.h"
#include "common/Log.h"

namespace engine {

namespace bj = boost::json;

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { load(); }

void Preferences::load() {
  const auto text = ludo::read_file(file_);
  if (!text) return;  // first run
  boost::system::error_code ec;
  const bj::value parsed = bj::parse(*text, ec);
  if (ec || !parsed.is_object()) {
    ludo::logf("preferences file {} is unreadable; starting empty", file_.string());
    return;
  }
  // Values of another kind, or integers that do not fit an int, are skipped: 3000000000 is not
  // loaded. As save() writes only the map, the next change drops them from the file too.
  for (const auto& [key, value] : parsed.get_object()) {
    if (value.is_string()) {
      values_[std::string(key)] = std::string(value.get_string());
    } else if (value.is_int64() && value.get_int64() >= std::numeric_limits<int>::min() &&
               value.get_int64() <= std::numeric_limits<int>::max()) {
      values_[std::string(key)] = static_cast<int>(value.get_int64());
    }
  }
}

void Preferences::save() const {
  bj::object object;
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      object[key] = *i;
    } else {
      object[key] = std::get<std::string>(value);
    }
  }
  // A failed write is only logged. The map keeps the new value, and the next successful save
  // writes it.
  std::string why;
  if (!ludo::write_file_atomically(file_, bj::serialize(object), &why)) ludo::log_line(why);
}

// Kinds are not converted: a key holding the text "7" gives the fallback here, just as a missing
// key does.
int Preferences::get_int(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : fallback;
}

std::string Preferences::get_string(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(fallback);
}

void Preferences::set_int(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  save();
}

void Preferences::set_string(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  save();
}

bool Preferences::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::remove(std::string_view key) {
  const auto it = values_.find(key);
  // An absent key changes nothing, so the file is not rewritten.
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

void Preferences::remove_all() {
  values_.clear();
  save();
}

}  // namespace engine
