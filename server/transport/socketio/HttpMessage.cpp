/*
 * Finds a request header by scanning the stored pairs in order.
 */
#include "server/transport/socketio/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace transport::socketio {

std::optional<std::string_view> HttpRequest::header(std::string_view name) const {
  const auto same = [name](const std::string& candidate) {
    // Comparing both ranges to their ends makes names of different lengths unequal.
    return std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(),
                      [](char a, char b) {
                        // tolower is undefined for negative values, which a plain char may hold.
                        return std::tolower(static_cast<unsigned char>(a)) ==
                               std::tolower(static_cast<unsigned char>(b));
                      });
  };
  for (const auto& [key, value] : headers) {
    // The view points into headers, so it must not outlive them.
    if (same(key)) return std::string_view(value);
  }
  return std::nullopt;
}

}  // namespace transport::socketio
