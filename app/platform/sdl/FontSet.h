#pragma once
// The text fonts (DejaVu Sans, regular and bold) at the pixel sizes asked for, and text turned
// into pictures with them.

#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "app/platform/sdl/Rgba.h"
#include "app/platform/sdl/SdlHandles.h"

namespace sdl {

enum class TextAlign { Left, Center, Right };

struct FontPaths {
  std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class FontSet {
 public:
  explicit FontSet(FontPaths paths = {});
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  ~FontSet();

  // The font at `pixels` (clamped to 4..400), opened on first use. Null when the font library
  // or the file cannot be opened (logged once per file).
  TTF_Font* font(int pixels, bool bold);

  // `text` drawn in `colour`, lines split at '\n' and aligned within the block. Null for an
  // empty text or when the font is missing or the text cannot be drawn.
  SurfacePtr render(std::string_view text, int pixels, bool bold, Rgba colour, TextAlign align = TextAlign::Center);

 private:
  FontPaths paths_;
  bool ttf_ready_ = false;
  bool reported_[2] = {false, false};
  std::map<std::pair<int, bool>, FontPtr> fonts_;
};

}  // namespace sdl
