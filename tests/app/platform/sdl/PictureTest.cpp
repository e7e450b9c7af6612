/*
 * Generates named pictures with the factory and reads their pixels back, both straight from
 * surfaces and from rendered frames. The factory tests cover which names yield a picture and what
 * colours and shapes come out; the board tests first hand over a board plan, without which the
 * board names used here yield no picture. The library tests go one step further along the path: a
 * name is looked up as an override file, then as a generated picture, and ends in a magenta
 * placeholder if neither serves.
 */
#include <SDL_image.h>

#include <string>
#include <vector>

#include "app/platform/sdl/BoardPainter.h"
#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/FrameCapture.h"
#include "app/platform/sdl/IconArt.h"
#include "app/platform/sdl/PictureFactory.h"
#include "app/platform/sdl/PictureLibrary.h"
#include "app/platform/sdl/SeatColors.h"
#include "app/platform/ui/Sprite.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using sdl::Rgba;
using sdl_test::Frame;
using sdl_test::near;
using sdl_test::render;
using sdl_test::SceneTest;
using sdl_test::Vec2;

// Reads four bytes per pixel in the memory order red, green, blue, alpha, so the surface must be
// in that layout. Rows are stepped by pitch, which may be wider than w * 4. Nothing checks x and
// y, so callers must stay inside the surface.
Rgba pixel(const SDL_Surface& s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The share of pixels that are not fully transparent.
double coverage(const SDL_Surface& s) {
  int seen = 0;
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) seen += pixel(s, x, y).a > 0 ? 1 : 0;
  }
  // A surface of zero area would give NaN here, which fails every greater-than or less-than check
  // made on it.
  return static_cast<double>(seen) / (s.w * s.h);
}

// The factory is built from the fonts, and members are initialised in the order they are declared,
// so fonts has to stay first.
struct FactoryTest : ::testing::Test {
  sdl::FontSet fonts;
  sdl::PictureFactory factory{fonts};
};

TEST_F(FactoryTest, EveryNamedPictureIsGeneratedAndVisible) {
  std::vector<std::string> names = {
      "diceRoll", "Dice", "white", "button", "panel", "popup", "toggle", "toggle_on", "toggle_off", "switch_on",
      "switch_off", "auto_toggle", "auto_toggle_on", "auto_toggle_off", "star", "arrow", "crown", "coin",
      "particle_arrive", "particle_capture", "spark", "glow", "ArrowEffect", "Firework", "CoinEffect", "pawn",
      "pawnBg", "timer_circle", "TurnMark", "pawn_highlight", "avatar", "https://photos.example/me.png", "banner",
      "input", "row", "wheel", "needle", "coin_burst", "dot_off", "dot_on", "vs", "coin_box", "slot"};
  // Six colours times four prefixes add 24 names.
  for (const char* colour : {"blue", "red", "green", "yellow", "purple", "orange"}) {
    for (const char* prefix : {"pawn_", "pawnBg_", "timer_circle_", "TurnMark_"}) names.push_back(prefix + std::string(colour));
  }
  for (int i = 1; i <= 6; ++i) names.push_back("Dice" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) names.push_back("Badges_" + std::to_string(i));
  for (int i = 0; i <= 9; ++i) names.push_back("avatar_" + std::to_string(i));
  for (int i = 10; i <= 21; ++i) names.push_back(std::to_string(i));
  for (int i = 0; i <= 11; ++i) names.push_back("emoji_" + std::to_string(i));
  for (int i = 1; i <= 22; ++i) names.push_back("Avatar" + std::to_string(i));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const sdl::SurfacePtr picture = factory.make(name);
    // This ends the whole test at the first missing picture, because the next line dereferences
    // it; the trace tells which name it was.
    ASSERT_TRUE(picture);
    EXPECT_GT(coverage(*picture), 0.05);
  }
}

TEST_F(FactoryTest, NamesOutsideTheSetsGetNoPicture) {
  // Mostly near misses: a number one past either end of its range (Dice0, Dice7), a leading zero
  // (Dice01, 010), a capital in the colour, a prefix with no colour, and another URL scheme. The
  // fixture's factory is given no board plan.
  for (const char* name : {"", "pawn_", "pawn_pink", "pawn_Red", "Dice0", "Dice7", "Dice01", "Badges_4", "avatar_22",
                           "avatar_-1", "emoji_12", "9", "22", "010", "board4p_", "board4p_teal", "unknown", "Avatar0",
                           "Avatar23", "pawn_highlights", "line", "line8p", "arrows", "ftp://photos.example/me.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(factory.make(name));
  }
}

TEST_F(FactoryTest, PiecesCarryTheirSeatColour) {
  // Colour values start at 1, so the last one equals the count and the loop includes it.
  for (int value = 1; value <= sdl::kSeatColorCount; ++value) {
    const std::string colour(sdl::seat_color_name(value));
    SCOPED_TRACE(colour);
    const sdl::SurfacePtr pawn = factory.make("pawn_" + colour);
    ASSERT_TRUE(pawn);
    // Between the pawn's white ring and its rim the body shows the colour itself.
    EXPECT_PRED3(near, pixel(*pawn, pawn->w / 2 + 20, pawn->h / 2 - 1), sdl::seat_color_rgba(value), 20);
    const sdl::SurfacePtr ring = factory.make("timer_circle_" + colour);
    ASSERT_TRUE(ring);
    // Row 7 of the middle column has to fall on the ring's stroke at twelve o'clock.
    EXPECT_PRED3(near, pixel(*ring, ring->w / 2, 7), sdl::seat_color_rgba(value), 20);
    EXPECT_EQ(pixel(*ring, ring->w / 2, ring->h / 2).a, 0);  // a ring, open in the middle
  }
}

TEST_F(FactoryTest, DiceShowTheirNumberOfPips) {
  for (int value = 1; value <= 6; ++value) {
    SCOPED_TRACE(value);
    const sdl::SurfacePtr die = factory.make("Dice" + std::to_string(value));
    ASSERT_TRUE(die);
    // Count dark blobs along the face: pips are the only dark or red parts inside the white face.
    int dark = 0;
    // The margin of 12 pixels on each side keeps the die's rim and rounded corners out of the
    // count.
    for (int y = 12; y < die->h - 12; ++y) {
      for (int x = 12; x < die->w - 12; ++x) {
        const Rgba p = pixel(*die, x, y);
        // A green value below 120 catches dark and red pips alike, while the white face stays far
        // above it. The alpha test drops see-through pixels.
        dark += p.a > 200 && p.g < 120 ? 1 : 0;
      }
    }
    // The single pip of a one has a larger radius, 8.9 against 6.7, so it needs its own area. For
    // a six, about 846 dark pixels over 141 per pip gives 6; a tolerance of half a pip keeps
    // neighbouring numbers apart.
    const double pip_area = value == 1 ? 3.14159 * 8.9 * 8.9 : 3.14159 * 6.7 * 6.7;
    EXPECT_NEAR(dark / pip_area, value, 0.5);
  }
}

TEST(SeatColorTest, BoardColoursFollowThePlayersOwnFromTheBottomSeat) {
  struct Case {
    int own, seats;
    std::vector<int> expected;
  };
  // Where the colours wrap depends on the player's own one. On four seats, own 3 wraps after 4 and
  // gives 3, 4, 1, 2, but own 5 lies beyond the first four and wraps after 6, giving 5, 6, 1, 2.
  const std::vector<Case> cases = {
      {1, 4, {1, 2, 3, 4}}, {3, 4, {3, 4, 1, 2}}, {5, 4, {5, 6, 1, 2}},
      {4, 6, {4, 5, 6, 1, 2, 3}}, {6, 6, {6, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (int p = 0; p < c.seats; ++p) got.push_back(sdl::seat_color_at(c.own, p, c.seats));
    EXPECT_EQ(got, c.expected) << "own " << c.own << " on " << c.seats;
  }
}

// One capital is taken from each of the first two words split at underscores. Capitals inside a
// word and a third word are ignored, so TurnMark_blue_extra gives TB, and a name with no letters
// falls back to a question mark.
TEST(IconArtTest, InitialsNameThePlaceholder) {
  EXPECT_EQ(sdl::art::initials("pawn_red"), "PR");
  EXPECT_EQ(sdl::art::initials("unknown"), "U");
  EXPECT_EQ(sdl::art::initials("TurnMark_blue_extra"), "TB");
  EXPECT_EQ(sdl::art::initials("__"), "?");
}

using BoardTest = SceneTest;

TEST_F(BoardTest, BoardShowsTheOwnColourAtTheBottomLeftAndTheOthersClockwise) {
  sprite("Board4p", "board4p_red", {0, 0}, {});
  sdl::RendererOptions options;
  // The renderer needs the plan to paint a board; without it the sprite would show the
  // placeholder.
  options.four_seat_board = sdl_test::sample_board();
  const Frame frame = render(*app, "board4p_red", 720, 1280, options);
  // Yard centres lie four and a half squares of 46 units from the board's middle, which is 207 on
  // both axes.
  const float yard = 4.5f * 46;
  const float band = 100;  // inside a yard's coloured border, outside its white middle
  struct Corner {
    Vec2 centre;
    int colour;
  };
  // Red at the bottom seat; then green, yellow and blue clockwise.
  const std::vector<Corner> corners = {
      {{-yard, -yard}, 2}, {{-yard, yard}, 3}, {{yard, yard}, 4}, {{yard, -yard}, 1}};
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.colour);
    // For the bottom left yard this samples (-107, -207), to the right of its centre. The next
    // check reads the centre itself, so a yard filled with one flat colour fails.
    EXPECT_PRED3(near, frame.at(c.centre + Vec2{band, 0}), sdl::seat_color_rgba(c.colour), 12);
    EXPECT_PRED3(near, frame.at(c.centre), (Rgba{255, 255, 255, 255}), 12);
  }
  // The home stretch below the centre is the bottom seat's, and the centre triangle too.
  EXPECT_PRED3(near, frame.at({0, -4 * 46}), sdl::seat_color_rgba(2), 12);
  EXPECT_PRED3(near, frame.at({0, -50}), sdl::seat_color_rgba(2), 12);
  // Left of the middle is the triangle of the next seat clockwise, hence colour 3 after the bottom
  // seat's 2.
  EXPECT_PRED3(near, frame.at({-50, 0}), sdl::seat_color_rgba(3), 12);
}

TEST_F(BoardTest, ArrowOverlayIsClearBesideItsArrows) {
  sdl::FontSet fonts;
  sdl::PictureFactory factory(fonts);
  // The plan must be set before any board name is made, and only the four-seat kind gets one,
  // which the last check relies on.
  factory.set_board_plan(sdl::BoardKind::FourSeat, sdl_test::sample_board());
  const sdl::SurfacePtr overlay = factory.make("board4p_arrows_blue");
  ASSERT_TRUE(overlay);
  // The lower bound shows that arrows were painted at all, the upper one that no board was filled
  // in behind them.
  EXPECT_GT(coverage(*overlay), 0.002);
  EXPECT_LT(coverage(*overlay), 0.1);
  EXPECT_EQ(pixel(*overlay, overlay->w / 2, overlay->h / 2).a, 0);
  // The undressed overlay has the same arrows, white, and the line overlay only the squares'
  // edges: both clear in the middle.
  const sdl::SurfacePtr white_arrows = factory.make("arrows4p");
  ASSERT_TRUE(white_arrows);
  // Dressing changes the arrows' colour and not their shape, so both overlays must cover the same
  // share of pixels.
  EXPECT_NEAR(coverage(*white_arrows), coverage(*overlay), 0.001);
  const sdl::SurfacePtr lines = factory.make("line4p");
  ASSERT_TRUE(lines);
  EXPECT_GT(coverage(*lines), 0.02);
  EXPECT_LT(coverage(*lines), 0.4);
  EXPECT_EQ(pixel(*lines, lines->w / 2, lines->h / 2).a, 0);
  EXPECT_FALSE(factory.make("line6p"));  // no six-seat plan given
}

TEST(BoardPainterTest, PlansThatCannotBePaintedAreRefusedWithAReason) {
  const std::vector<Rgba> colours(4, Rgba{1, 2, 3, 255});
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*spoil)(sdl::BoardPlan&);
  };
  const std::vector<Case> cases = {
      {"one seat", [](sdl::BoardPlan& p) { p.seats = 1; }},
      {"no size", [](sdl::BoardPlan& p) { p.extent = {0, 700}; }},
      {"huge", [](sdl::BoardPlan& p) { p.extent = {100000, 700}; }},
      {"more seats than colours", [](sdl::BoardPlan& p) { p.seats = 6; }},
      {"square of a missing seat", [](sdl::BoardPlan& p) { p.squares[0].seat = 4; }},
      {"yard of a missing seat", [](sdl::BoardPlan& p) { p.yards[0].seat = -1; }},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so a refusal comes from that one change alone.
    sdl::BoardPlan plan = sdl_test::sample_board();
    c.spoil(plan);
    const auto painted = sdl::paint_board(plan, colours, 1);
    // Stops here if the plan was painted, since the next line reads an error that only a failed
    // result has.
    ASSERT_FALSE(painted.ok()) << c.what;
    EXPECT_FALSE(painted.error().empty());
  }
  // The unspoiled plan paints with the same colours, which shows that the refusals above are not
  // caused by the sample or the colours.
  EXPECT_TRUE(sdl::paint_board(sdl_test::sample_board(), colours, 1).ok());
}

using LibraryTest = SceneTest;

TEST_F(LibraryTest, UnknownNamesAndBoardsWithoutPlanShowTheMagentaPlaceholder) {
  sprite("Mystery", "no_such_picture", {-150, 0}, {});
  sprite("Board", "board6p_green", {150, 0}, {});
  const Frame frame = render(*app, "placeholder");
  // No board plan is passed to this render, so the six-seat board ends up like the unknown name.
  // Both samples are taken 40 left of and 40 above the sprite's centre.
  EXPECT_PRED2(near, frame.at({-150 - 40, 40}), (Rgba{255, 0, 255, 255}));
  EXPECT_PRED2(near, frame.at({150 - 40, 40}), (Rgba{255, 0, 255, 255}));
}

TEST_F(LibraryTest, PngInTheOverrideFolderReplacesThePictureByName) {
  const auto folder = testing_support::fresh_folder("sdl-overrides");
  sdl::SurfacePtr cyan = sdl::make_rgba_surface(30, 20);
  SDL_FillRect(cyan.get(), nullptr, SDL_MapRGBA(cyan->format, 0, 255, 255, 255));
  // The file is named after the picture, with .png added, and has to exist before the render looks
  // for it.
  ASSERT_TRUE(sdl::save_png(*cyan, folder / "coin.png").ok());
  sprite("Coin", "coin", {0, 0}, {});
  sdl::RendererOptions options;
  options.picture_folder = folder;
  const Frame frame = render(*app, "override", 720, 1280, options);
  EXPECT_PRED2(near, frame.at({0, 0}), (Rgba{0, 255, 255, 255}));
  // The sprite has an empty size, so the 30 x 20 file sets it: the picture reaches 15 to each side
  // and 10 up and down. (14, 9) is just inside, and (18, 0) just outside.
  EXPECT_PRED2(near, frame.at({14, 9}), (Rgba{0, 255, 255, 255}));  // at its own size
  EXPECT_PRED2(near, frame.at({18, 0}), sdl_test::kBackground);
}

TEST(LibraryNamesTest, OnlyPlainNamesReachTheOverrideFolder) {
  sdl::FontSet fonts;
  sdl::PictureFactory factory(fonts);
  const auto root = testing_support::fresh_folder("sdl-escape");
  const auto folder = root / "pictures";
  std::filesystem::create_directories(folder);
  sdl::SurfacePtr secret = sdl::make_rgba_surface(4, 4);
  // Both files really exist where the odd names would lead, one above the folder and one in it. A
  // placeholder therefore means that the name was refused, not that nothing was found.
  ASSERT_TRUE(sdl::save_png(*secret, root / "secret.png").ok());
  ASSERT_TRUE(sdl::save_png(*secret, folder / ".hidden.png").ok());
  sdl::SurfacePtr target = sdl::make_rgba_surface(8, 8);
  // The renderer draws into target, so target is declared first and outlives it.
  sdl::RendererPtr software(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(software);
  {
    // The library is built on the renderer and the factory, and the block ends it while both are
    // still alive.
    sdl::PictureLibrary library(*software, factory, folder);
    for (const char* name : {"../secret", ".hidden", "/etc/passwd"}) {
      const sdl::Picture* picture = library.get(name);
      ASSERT_NE(picture, nullptr) << name;
      EXPECT_TRUE(picture->placeholder) << name;
    }
    // The folder holds no coin.png, so a plain name still gets the generated picture.
    EXPECT_FALSE(library.get("coin")->placeholder);
  }
}

}  // namespace
