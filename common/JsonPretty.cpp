/*
 * Prints a JSON value by recursion, appending to one string: filled containers spread over lines,
 * while scalars and empty containers stay on one.
 */
#include "common/JsonPretty.h"

#include <boost/json/serialize.hpp>

namespace ludo {
namespace {

namespace bj = boost::json;

void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 4, ' '); }

// The caller has already indented the line where the value starts, so only later lines are
// indented here: {"a":[1]} puts "a" at 4 spaces, 1 at 8 and the closing bracket back at 4.
void write(std::string& out, const bj::value& value, int depth) {
  if (value.is_object()) {
    const auto& object = value.get_object();
    if (object.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, member] : object) {
      if (!first) out += ",\n";
      first = false;
      indent(out, depth + 1);
      // Serializing the key adds its quotes and escapes.
      out += bj::serialize(bj::string_view(key));
      out += ": ";
      write(out, member, depth + 1);
    }
    out += "\n";
    indent(out, depth);
    out += "}";
  } else if (value.is_array()) {
    const auto& array = value.get_array();
    if (array.empty()) {
      out += "[]";
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (i > 0) out += ",\n";
      indent(out, depth + 1);
      write(out, array[i], depth + 1);
    }
    out += "\n";
    indent(out, depth);
    out += "]";
  } else {
    out += bj::serialize(value);
  }
}

}  // namespace

std::string json_pretty(const bj::value& value) {
  std::string out;
  write(out, value, 0);
  return out;
}

}  // namespace ludo
