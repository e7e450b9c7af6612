// Several pawns on one square: drawing order and spots.
#include <gtest/gtest.h>

#include "rules/contest/SquareLayout.h"

namespace rules::contest::test {
namespace {

struct SpotCase {
  int count;
  std::vector<float> offsets;
  float scale;
};

void PrintTo(const SpotCase& c, std::ostream* out) { *out << c.count << " pawns"; }

class Spots : public ::testing::TestWithParam<SpotCase> {};

// The index k is a pawn's place in drawing order, leftmost first, and the offsets are centred on
// zero. Three pawns stand 6.67 apart and four stand 5 apart, so the step narrows while the whole
// row widens from 13.34 to 15.
TEST_P(Spots, SpreadPawnsEvenlyAndShrinkThem) {
  const SpotCase& c = GetParam();
  for (int k = 0; k < c.count; ++k) {
    const PawnSpot spot = SquareLayout::spot({0, k}, k, c.count);
    EXPECT_NEAR(spot.dx, c.offsets[static_cast<std::size_t>(k)], 0.01f) << k;
    EXPECT_NEAR(spot.scale, c.scale, 1e-6f) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, Spots,
                         ::testing::Values(SpotCase{1, {0}, 1.0f},
                                           SpotCase{3, {-6.67f, 0, 6.67f}, 0.9f},
                                           SpotCase{4, {-7.5f, -2.5f, 2.5f, 7.5f}, 0.85f}));

// The other seats' pawns come in as {1, 0}, {2, 3}, {1, 2} and go out backwards; seat 0's two keep
// their order at the end.
TEST(DrawOrder, PutsTheLocalSeatsPawnsOnTopAndReversesTheOthers) {
  const std::vector<PawnRef> onSquare{{1, 0}, {2, 3}, {0, 1}, {1, 2}, {0, 2}};
  const std::vector<PawnRef> expected{{1, 2}, {2, 3}, {1, 0}, {0, 1}, {0, 2}};
  EXPECT_EQ(SquareLayout::drawOrder(onSquare, 0), expected);
}

// The local pawn is first in the input but takes the last spot, behind {2, 0} and {1, 0}.
TEST(DrawOrder, LaysThreePawnsWithTheLocalOneRightmost) {
  const std::vector<PawnRef> onSquare{{0, 0}, {1, 0}, {2, 0}};
  const auto spots = SquareLayout::lay(onSquare, 0);
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots[2].pawn, (PawnRef{0, 0}));
  EXPECT_NEAR(spots[2].dx, 6.67f, 0.01f);
  EXPECT_EQ(spots[0].pawn, (PawnRef{2, 0}));
  EXPECT_NEAR(spots[0].dx, -6.67f, 0.01f);
}

}  // namespace
}  // namespace rules::contest::test
