#pragma once
// The periods of the rank lists, in UTC: the day, the week from Monday, the month from the 1st.

#include <cstdint>
#include <optional>
#include <string_view>

namespace socket_game {

enum class RankPeriod { day, week, month };

// "daily", "week" or "month"; nothing for any other text.
std::optional<RankPeriod> rank_period_named(std::string_view name);

// The Unix second at which the period holding `now` began.
std::int64_t period_start(RankPeriod period, std::int64_t now);

}  // namespace socket_game
