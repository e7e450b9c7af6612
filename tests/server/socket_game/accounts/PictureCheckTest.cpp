// The upload check decodes the whole picture: bytes that only start like one are refused.
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "server/socket_game/accounts/PictureCheck.h"

namespace game_test {
namespace {

using socket_game::check_picture;
using socket_game::kMaxPictureSide;
using socket_game::PictureFormat;

TEST(PictureCheckTest, WholePicturesPassWithTheirFormatAndSize) {
  const auto png = check_picture(png_picture(30, 20));
  ASSERT_TRUE(png) << png.error();
  EXPECT_EQ(png->format, PictureFormat::png);
  EXPECT_EQ(png->size.width, 30U);
  EXPECT_EQ(png->size.height, 20U);
  // The third argument pads the file to that many bytes, so a small picture in a large file must
  // still pass.
  const auto padded = check_picture(png_picture(4, 4, 5000));
  EXPECT_TRUE(padded) << padded.error();
  const auto jpeg = check_picture(jpeg_picture(17, 9));
  ASSERT_TRUE(jpeg) << jpeg.error();
  EXPECT_EQ(jpeg->format, PictureFormat::jpeg);
  EXPECT_EQ(jpeg->size.width, 17U);
  // A side of exactly the limit passes; the next case refuses one pixel more.
  EXPECT_TRUE(check_picture(png_picture(kMaxPictureSide, 1)));
}

TEST(PictureCheckTest, BytesThatAreNotOneWholePictureAreRefused) {
  const std::string png = png_picture(30, 20);
  const std::string jpeg = jpeg_picture(64, 64);
  const std::string html = "<html><script>alert(document.cookie)</script></html>";
  std::string bad_data = png;
  bad_data[png.size() / 2] ^= 0x55;  // inside the picture data: its CRC no longer matches
  std::string bad_scan = jpeg;
  // In JPEG scan data 0xff introduces a marker, so a run of forty from the middle on breaks the
  // coded picture while its start stays intact.
  for (std::size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i) bad_scan[i] = '\xff';
  // The last 12 bytes of a PNG are its IEND chunk (4 length, 4 type, 4 CRC), and 0xff 0xd9 ends a
  // JPEG. The cases with the end put back therefore start and finish correctly, and only decoding
  // what lies between shows the gap. The cases with HTML appended hold a whole picture, so the
  // check must also notice bytes left over after the end.
  const std::pair<const char*, std::string> cases[] = {
      {"HTML behind the PNG signature", "\x89PNG\r\n\x1a\n" + html},
      {"HTML behind the JPEG start", "\xff\xd8\xff\xe0" + html + "\xff\xd9"},
      {"HTML after a whole PNG", png + html},
      {"HTML after a whole JPEG", jpeg + html},
      {"a PNG cut short", png.substr(0, png.size() - 30)},
      {"a PNG cut short, its end put back", png.substr(0, png.size() / 2) + png.substr(png.size() - 12)},
      {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2)},
      {"a JPEG cut short, its end put back", jpeg.substr(0, jpeg.size() / 2) + "\xff\xd9"},
      {"damaged PNG data", bad_data},
      {"damaged JPEG data", bad_scan},
      {"too wide", png_picture(kMaxPictureSide + 1, 1)},
      {"GIF", "GIF89a and then some bytes"},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(check_picture(bytes));
  }
}

}  // namespace
}  // namespace game_test
