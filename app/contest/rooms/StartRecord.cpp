/*
 * Converts the seat order between four parallel lists and a JSON object. Encode writes each list
 * under its key, and Decode reads the same keys back, then trims the lists to one length so that
 * an index names the same seat in all four.
 */
#include "app/contest/rooms/StartRecord.h"

#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace contest {
namespace {

// The order must match the lists arrays in Encode and Decode, which pair with these keys by index.
constexpr const char* kKeys[] = {"ids", "name", "avatar", "photonid"};

boost::json::array ListOf(const std::vector<std::string>& texts) {
  boost::json::array list;
  for (const std::string& text : texts) list.emplace_back(text);
  return list;
}

// The entries up to the first that is not text.
std::vector<std::string> TextsOf(const boost::json::object& record, const char* key) {
  std::vector<std::string> texts;
  const auto* found = record.if_contains(key);
  if (found == nullptr || !found->is_array()) return texts;
  for (const auto& entry : found->get_array()) {
    if (!entry.is_string()) break;
    texts.emplace_back(entry.get_string());
  }
  return texts;
}

}  // namespace

boost::json::value StartRecord::Encode() const {
  boost::json::object record;
  const std::vector<std::string>* lists[] = {&ids, &name, &avatar, &photonid};
  for (std::size_t k = 0; k < 4; ++k) record[kKeys[k]] = ListOf(*lists[k]);
  return record;
}

// Lists of 4, 4, 3 and 4 texts give three seats. A missing key counts as an empty list and so
// leaves no seats at all.
StartRecord StartRecord::Decode(const boost::json::value& content) {
  StartRecord record;
  const auto* object = content.if_object();
  if (object == nullptr) return record;
  std::vector<std::string>* lists[] = {&record.ids, &record.name, &record.avatar, &record.photonid};
  // Starts at the largest value so that the first list's size always replaces it.
  std::size_t seats = SIZE_MAX;
  for (std::size_t k = 0; k < 4; ++k) {
    *lists[k] = TextsOf(*object, kKeys[k]);
    seats = std::min(seats, lists[k]->size());
  }
  for (auto* list : lists) list->resize(seats);
  return record;
}

}  // namespace contest
