#pragma once
// Indented JSON text (four spaces, "key": value), the layout of files a person may open.

#include <boost/json/value.hpp>
#include <string>

namespace ludo {

std::string json_pretty(const boost::json::value& value);

}  // namespace ludo
