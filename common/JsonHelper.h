#pragma once
// Arrays to and from a JSON object whose only key is "Items", the wrapper format of stored lists.
// Element types convert through Boost.JSON's value_from / value_to customisation.

#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/JsonPretty.h"
#include "common/Result.h"

namespace ludo {

class JsonHelper {
 public:
  template <class T>
  static std::string ToJson(const std::vector<T>& items, bool pretty_print = false) {
    boost::json::object wrapper;
    wrapper["Items"] = boost::json::value_from(items);
    return pretty_print ? json_pretty(wrapper) : boost::json::serialize(wrapper);
  }

  // Fails when the text is not JSON, has no "Items" array, or an item does not convert.
  template <class T>
  static Result<std::vector<T>> FromJson(std::string_view json) {
    boost::system::error_code ec;
    const boost::json::value parsed = boost::json::parse(json, ec);
    if (ec) return error("not JSON: " + ec.message());
    const auto* object = parsed.if_object();
    const auto* items = object != nullptr ? object->if_contains("Items") : nullptr;
    if (items == nullptr || !items->is_array()) return error("no \"Items\" array");
    auto converted = boost::json::try_value_to<std::vector<T>>(*items);
    if (converted.has_error()) return error("an item does not convert: " + converted.error().message());
    return std::move(converted.value());
  }
};

}  // namespace ludo
