#pragma once
// Counts of the backend's answers by route and outcome, updated lock-free from every server
// thread and rendered as Prometheus text.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

class RouteMetrics {
 public:
  enum class Outcome { success, refused, failed };  // status "1"; "0" with 2xx-4xx; 5xx

  // One answer of `route` ("" or an unknown route count as "other").
  void count(std::string_view route, Outcome outcome);
  std::string render() const;

 private:
  static constexpr std::size_t kRoutes = 6;
  static constexpr std::size_t kOutcomes = 3;
  std::array<std::array<std::atomic<std::uint64_t>, kOutcomes>, kRoutes> counts_{};
};

}  // namespace backend
