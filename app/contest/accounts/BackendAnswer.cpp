/*
 * Parses a backend reply body into an object and reads its fields as text, so callers need no type
 * checks; read() turns an unusable body into no answer before an object is built.
 */
#include "app/contest/accounts/BackendAnswer.h"

#include <boost/json/serialize.hpp>

#include "common/JsonRules.h"

namespace contest {

std::optional<BackendAnswer> BackendAnswer::read(std::string_view body) {
  if (body.empty() || body == "null") return std::nullopt;
  auto object = ludo::json_rules::parse_object(body);
  if (!object) return std::nullopt;
  return BackendAnswer(std::move(object).value());
}

// object_ must stay declared before data_: record() reads object_ while data_ is being
// initialised.
BackendAnswer::BackendAnswer(boost::json::object object) : object_(std::move(object)), data_(record("data")) {}

boost::json::object BackendAnswer::record(std::string_view key) const {
  const auto* value = object_.if_contains(key);
  return value != nullptr && value->is_object() ? value->get_object() : boost::json::object();
}

bool BackendAnswer::succeeded() const { return text("status") == "1"; }

std::string BackendAnswer::text(const boost::json::object& record, std::string_view key) {
  const auto* value = record.if_contains(key);
  if (value == nullptr || value->is_null()) return {};
  // A string is returned bare, since serializing it would add quotes; the number 1 becomes "1", so
  // succeeded() accepts 1 and "1" alike.
  if (value->is_string()) return std::string(value->get_string());
  // Values are read as text whatever the backend sent: a number reads as it is written.
  return boost::json::serialize(*value);
}

}  // namespace contest
