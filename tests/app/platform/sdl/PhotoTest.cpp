/*
 * Follows a player's photo from file bytes to pixels: reading its header, decoding and scaling it,
 * and drawing it from the app's store of downloaded pictures. The fixture encodes one-colour
 * pictures and stores their bytes under an address, and a sprite whose picture is that address
 * shows them. Tests about redrawing, dropped photos and logging keep one renderer across frames,
 * because they check how it reacts to a changed store or a repeated failure. Bytes that cannot be
 * shown give a magenta placeholder, a photo no longer in the store an avatar.
 */
#include <SDL_image.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/platform/sdl/FrameCapture.h"
#include "app/platform/sdl/PhotoDecoding.h"
#include "common/Files.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using sdl::Rgba;
using sdl_test::Frame;
using sdl_test::kBackground;
using sdl_test::near;
using sdl_test::render;
using sdl_test::Vec2;

constexpr Rgba kMagenta{255, 0, 255, 255};
// One pixel past the longest side the decoder accepts.
constexpr int kTooLong = static_cast<int>(sdl::kMaxPhotoSide) + 1;

enum class Saved { Png, Jpeg, Bmp };

// Lines the process log writes while it lives.
class LogLines {
 public:
  // The default logger is shared by the whole process, so the destructor must take the same sink
  // out again. spdlog does not guard its sink list, so no other thread may be logging while it
  // changes.
  LogLines() { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogLines() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  // A copy would share the sink, and its destructor would detach it while the original still
  // counts.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // Counts lines, not occurrences: a line that holds the text twice counts once. Only the message
  // itself is searched, without time or level.
  long mentioning(const std::string& text) const {
    const auto lines = sink_->last_raw();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const spdlog::details::log_msg_buffer& line) {
                           return std::string_view(line.payload.data(), line.payload.size()).find(text) !=
                                  std::string_view::npos;
                         });
  }

 private:
  // Keeps the last 200 lines; older ones fall out and are no longer counted.
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(200);
};

struct PhotoTest : sdl_test::SceneTest {
  std::filesystem::path folder = testing_support::fresh_folder("sdl-photos");
  int saved = 0;

  // A photo file as a player would upload it: one colour, saved in a real format, read back.
  std::string photo(Saved format, Rgba colour, int width = 60, int height = 40) {
    sdl::SurfacePtr surface = sdl::make_rgba_surface(width, height);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    // The counter keeps file names distinct within a test. The name has no extension, so the
    // format shows only in the bytes.
    const std::filesystem::path file = folder / ("photo" + std::to_string(saved++));
    const int written = format == Saved::Png    ? IMG_SavePNG(surface.get(), file.c_str())
                        : format == Saved::Jpeg ? IMG_SaveJPG(surface.get(), file.c_str(), 95)
                                                : SDL_SaveBMP(surface.get(), file.c_str());
    // A failed save marks the test as failed but does not stop it; a file that cannot be read
    // gives an empty string.
    EXPECT_EQ(written, 0) << IMG_GetError();
    return ludo::read_file(file).value_or("");
  }

  void put(const std::string& address, std::string bytes) {
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(app->downloaded_pictures().put(address, std::move(bytes)));
  }
};

// Frames of one renderer drawn one after another, as the window draws them.
struct Screen {
  // The order matters: the software renderer draws into the target and the app's renderer draws
  // through the software one, so they are destroyed in reverse.
  sdl::SurfacePtr target = sdl::make_rgba_surface(720, 1280);
  sdl::RendererPtr software{SDL_CreateSoftwareRenderer(target.get())};
  sdl::Renderer renderer{*software};

  // Reads back what was drawn last; it draws nothing itself.
  Frame frame() { return Frame(sdl::read_frame(*software).value(), 720, 1280); }
};

TEST_F(PhotoTest, HeadersStateTheFormatAndSize) {
  for (const Saved format : {Saved::Png, Saved::Jpeg}) {
    // Unequal sides, so a swapped width and height would show.
    const auto header = sdl::read_photo_header(photo(format, {10, 20, 30, 255}, 37, 21));
    ASSERT_TRUE(header.ok()) << header.error();
    EXPECT_EQ(header->format, format == Saved::Png ? sdl::PhotoFormat::Png : sdl::PhotoFormat::Jpeg);
    EXPECT_EQ(header->width, 37u);
    EXPECT_EQ(header->height, 21u);
  }
}

TEST_F(PhotoTest, ABigPhotoIsKeptScaledDownWithItsShapeAndColour) {
  const auto kept = sdl::decode_photo(photo(Saved::Png, {200, 40, 10, 255}, 1200, 600));
  ASSERT_TRUE(kept.ok()) << kept.error();
  EXPECT_EQ((*kept)->w, sdl::kKeptPhotoSide);
  EXPECT_EQ((*kept)->h, sdl::kKeptPhotoSide / 2);
  // In RGBA32 the bytes lie in memory as red, green, blue, alpha on every platform, so they can be
  // read one by one. The pitch is used for rows because a row may be padded.
  sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(kept->get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_TRUE(rgba);
  const auto* middle = static_cast<const std::uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
  EXPECT_EQ((Rgba{middle[0], middle[1], middle[2], middle[3]}), (Rgba{200, 40, 10, 255}));
  const auto small = sdl::decode_photo(photo(Saved::Png, {1, 2, 3, 255}, 300, 100));
  ASSERT_TRUE(small.ok()) << small.error();
  EXPECT_EQ((*small)->w, 300) << "a photo within the size is kept as it is";
}

TEST_F(PhotoTest, PngAndJpegPhotosShowAtTheirOwnSizeWhereTheirSpritesAre) {
  struct Case {
    Saved format;
    const char* address;
    Rgba colour;
    Vec2 at;
    int tolerance;  // JPEG is lossy
  };
  const std::vector<Case> cases = {
      {Saved::Png, "https://photos.example/u/1.png", {230, 120, 20, 255}, {-200, 200}, 2},
      {Saved::Jpeg, "https://photos.example/u/2.jpg", {30, 140, 220, 255}, {200, -200}, 12},
  };
  for (const Case& c : cases) {
    put(c.address, photo(c.format, c.colour));
    // The empty size leaves the sprite at the photo's own 60 x 40.
    sprite(c.address, c.address, c.at, {});
  }
  const Frame frame = render(*app, "photos");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_PRED3(near, frame.at(c.at), c.colour, c.tolerance);
    // The photo reaches 30 to each side and 20 up and down: {27, 17} is 3 inside both edges, while
    // 34 and 24 lie 4 outside.
    EXPECT_PRED3(near, frame.at(c.at + Vec2{27, 17}), c.colour, c.tolerance);
    EXPECT_PRED3(near, frame.at(c.at + Vec2{-27, -17}), c.colour, c.tolerance);
    EXPECT_PRED2(near, frame.at(c.at + Vec2{34, 0}), kBackground);
    EXPECT_PRED2(near, frame.at(c.at + Vec2{0, 24}), kBackground);
  }
}

TEST_F(PhotoTest, NewBytesUnderTheSameAddressAreDrawnAgain) {
  const std::string address = "https://photos.example/u/3.png";
  const Rgba before{200, 30, 30, 255};
  const Rgba after{20, 200, 60, 255};
  put(address, photo(Saved::Png, before));
  sprite("Photo", address, {0, 0}, {120, 120});
  Screen screen;
  ASSERT_TRUE(screen.renderer.draw(*app, false));
  EXPECT_PRED2(near, screen.frame().at({0, 0}), before);
  put(address, photo(Saved::Png, before));  // the same bytes again: nothing to draw
  EXPECT_FALSE(screen.renderer.draw(*app, false));
  put(address, photo(Saved::Jpeg, after));
  ASSERT_TRUE(screen.renderer.draw(*app, false));
  // The bytes change from PNG to JPEG under one address, hence the wider tolerance. {50, 50} is
  // inside the 120 x 120 sprite but outside a 60 x 40 photo at its own size.
  EXPECT_PRED3(near, screen.frame().at({0, 0}), after, 12);
  EXPECT_PRED3(near, screen.frame().at({50, 50}), after, 12);  // drawn at the sprite's size still
}

TEST_F(PhotoTest, APhotoTheStoreDroppedShowsTheGeneratedAvatarUntilItIsDownloadedAgain) {
  const std::string address = "https://photos.example/u/4.png";
  const Rgba colour{250, 250, 0, 255};
  const std::string bytes = photo(Saved::Png, colour);
  put(address, bytes);
  sprite("Photo", address, {0, 0}, {120, 120});
  Screen screen;
  screen.renderer.draw(*app);
  EXPECT_PRED2(near, screen.frame().at({0, 0}), colour);
  // Storing as many other pictures as the store may hold pushes the first one out; the assertion
  // below confirms it before the drawing is checked.
  for (std::size_t i = 0; i < app->downloaded_pictures().limits().max_count; ++i) {
    put("https://photos.example/other/" + std::to_string(i), "bytes");
  }
  ASSERT_EQ(app->downloaded_pictures().find(address), nullptr);
  screen.renderer.draw(*app);
  const Frame avatar = screen.frame();
  EXPECT_FALSE(near(avatar.at({0, 0}), colour, 40));
  EXPECT_FALSE(near(avatar.at({0, 0}), kMagenta, 40));
  // The bytes equal the ones drawn earlier, yet they must replace the avatar.
  put(address, bytes);
  screen.renderer.draw(*app);
  EXPECT_PRED2(near, screen.frame().at({0, 0}), colour);
}

TEST_F(PhotoTest, PhotosThatCannotBeShownGetThePlaceholderAndOneLogLine) {
  const std::string png = photo(Saved::Png, {0, 0, 255, 255});
  std::string claims_huge = png;
  // In a PNG the width and height follow 8 bytes of signature, 4 of length and 4 of chunk name, so
  // they start at byte 16. The explicit length keeps the zero bytes in the string.
  claims_huge.replace(16, 8, std::string("\x00\x00\xEA\x60\x00\x00\xEA\x60", 8));  // 60000 x 60000
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The oversized pictures are real files, over the limit on one side and only a few pixels on the
  // other, so they stay small.
  const std::vector<Case> cases = {
      {"a BMP", photo(Saved::Bmp, {0, 0, 255, 255})},
      {"an error page", "<html><body>404 not found</body></html>"},
      {"a PNG cut short", png.substr(0, 60)},
      {"a PNG too wide", photo(Saved::Png, {0, 0, 255, 255}, kTooLong, 2)},
      {"a JPEG too tall", photo(Saved::Jpeg, {0, 0, 255, 255}, 4, kTooLong)},
      {"a PNG header that claims a huge picture", claims_huge},
      {"a JPEG without a frame", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20)},
      // A frame header of 257 x 257 pixels, then no JPEG: SDL_image's own guess reads a drawing.
      {"a drawing behind a JPEG header",
       "\xFF\xD8\xFF\xC0\x01\x08\x08\x01\x01\x01\x01\x03"
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#00f"/></svg>)"},
  };
  LogLines log;
  std::vector<Vec2> places;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string address = "https://photos.example/bad/" + std::to_string(i);
    put(address, cases[i].bytes);
    // Three to a row, 240 apart: case 7 lands in column 1, row 2, at {0, -80}. The row needs the
    // integer division before the cast.
    places.push_back({-240 + 240 * static_cast<float>(i % 3), 400 - 240 * static_cast<float>(i / 3)});
    sprite(address, address, places.back(), {100, 100});
  }
  Screen screen;
  // Three frames, so a failure logged on every draw would be counted three times.
  for (int frame = 0; frame < 3; ++frame) screen.renderer.draw(*app);
  const Frame frame = screen.frame();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_PRED2(near, frame.at(places[i] + Vec2{-40, 40}), kMagenta);
    // The closing quote in the search text keeps address 1 from also matching 10 if the list
    // grows.
    EXPECT_EQ(log.mentioning("\"https://photos.example/bad/" + std::to_string(i) + "\""), 1);
  }
}

}  // namespace
