/*
 * Keeps one atomic counter for each pair of route and outcome and renders them as Prometheus text.
 * No lock is taken, so a rendering made while answers are being counted may mix older and newer
 * values.
 */
#include "server/backend/RouteMetrics.h"

#include <fmt/format.h>

#include "protocol/contest/BackendRoutes.h"

namespace backend {

namespace {

namespace route = protocol::contest::route;

// The position is the row in counts_, so the length must equal kRoutes. "other" must stay last, as
// count() falls back to the last row.
constexpr std::array<std::string_view, 6> kNames = {route::registration, route::login,      route::social_login,
                                                    route::user_data,    route::user_by_id, "other"};
// Must follow the order of Outcome, whose value is the column: refused is 1.
constexpr std::array<std::string_view, 3> kOutcomeNames = {"success", "refused", "failed"};

}  // namespace

void RouteMetrics::count(std::string_view route, Outcome outcome) {
  std::size_t index = kNames.size() - 1;
  for (std::size_t i = 0; i + 1 < kNames.size(); ++i) {
    if (kNames[i] == route) index = i;
  }
  counts_[index][static_cast<std::size_t>(outcome)].fetch_add(1, std::memory_order_relaxed);
}

std::string RouteMetrics::render() const {
  std::string text =
      "# HELP backend_answers_total Answers of the backend's routes by outcome.\n# TYPE backend_answers_total counter\n";
  for (std::size_t r = 0; r < kNames.size(); ++r) {
    for (std::size_t o = 0; o < kOutcomeNames.size(); ++o) {
      text += fmt::format("backend_answers_total{{route=\"{}\",outcome=\"{}\"}} {}\n", kNames[r], kOutcomeNames[o],
                          counts_[r][o].load(std::memory_order_relaxed));
    }
  }
  return text;
}

}  // namespace backend
