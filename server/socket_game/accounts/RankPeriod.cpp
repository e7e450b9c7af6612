/*
 * Maps the client's period names to RankPeriod and finds a period's first second by calendar
 * arithmetic in UTC.
 */
#include "server/socket_game/accounts/RankPeriod.h"

#include <chrono>

namespace socket_game {

std::optional<RankPeriod> rank_period_named(std::string_view name) {
  if (name == "daily") return RankPeriod::day;
  if (name == "week") return RankPeriod::week;
  if (name == "month") return RankPeriod::month;
  return std::nullopt;
}

std::int64_t period_start(RankPeriod period, std::int64_t now) {
  using namespace std::chrono;
  const sys_days day = floor<days>(sys_seconds{seconds{now}});
  sys_days start = day;
  // Weekday subtraction wraps into 0 to 6 days: a Sunday goes back 6 days, a Monday stays where it
  // is.
  if (period == RankPeriod::week) start = day - (weekday{day} - Monday);
  if (period == RankPeriod::month) {
    const year_month_day date{day};
    start = sys_days{date.year() / date.month() / 1};
  }
  return duration_cast<seconds>(start.time_since_epoch()).count();
}

}  // namespace socket_game
