/*
 * Decides from a request's Origin and Host headers whether it is let in and which CORS headers its
 * answer carries. The checks run from no Origin, through same host and listed origin, to the
 * wildcard, and the first that matches fixes the headers. The preflight answer then builds on a
 * verdict already reached.
 */
#include "server/transport/socketio/OriginPolicy.h"

#include <algorithm>
#include <cctype>

namespace transport::socketio {

namespace {

// Texts of different length never match, as both ranges are bounded. The cast matters because
// tolower is undefined for negative char values.
bool same_text(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

OriginPolicy::OriginPolicy(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {
  any_ = std::find(allowed_.begin(), allowed_.end(), "*") != allowed_.end();
}

OriginPolicy::Verdict OriginPolicy::judge(std::optional<std::string_view> origin,
                                          std::optional<std::string_view> host) const {
  if (!origin) return {true, {}};
  const auto scheme_end = origin->find("://");
  if (*origin != "null" && scheme_end != std::string_view::npos && host &&
      same_text(origin->substr(scheme_end + 3), *host)) {
    return {true, {}};
  }
  const bool listed = std::any_of(allowed_.begin(), allowed_.end(),
                                  [&](const std::string& entry) { return same_text(entry, *origin); });
  if (listed) {
    // Named origins may send cookies; the answer differs by origin, so caches must keep them apart.
    return {true,
            {{"Access-Control-Allow-Origin", std::string(*origin)},
             {"Access-Control-Allow-Credentials", "true"},
             {"Vary", "Origin"}}};
  }
  // No credentials header here, since browsers reject credentials combined with "*".
  if (any_ && *origin != "null") return {true, {{"Access-Control-Allow-Origin", "*"}}};
  return {false, {}};
}

HttpResponse OriginPolicy::preflight(const Verdict& verdict) {
  HttpResponse answer{204, "text/plain; charset=utf-8", "", verdict.headers};
  answer.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
  answer.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
  answer.headers.emplace_back("Access-Control-Max-Age", "600");
  return answer;
}

}  // namespace transport::socketio
