/*
 * Opens fonts on demand, keeps them by size and weight, and renders text with them. Drawing goes
 * through the same lookup as callers asking for a font, so a library that did not start or a
 * missing file ends in null rather than a crash.
 */
#include "app/platform/sdl/FontSet.h"

#include <algorithm>
#include <string>

#include "common/Log.h"

namespace sdl {

FontSet::FontSet(FontPaths paths) : paths_(std::move(paths)) {
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) ludo::logf("fonts: the font library did not start: {}", TTF_GetError());
}

FontSet::~FontSet() {
  // Open fonts must be closed while the library still runs, so the map is emptied before TTF_Quit.
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* FontSet::font(int pixels, bool bold) {
  if (!ttf_ready_) return nullptr;
  // Clamping comes before the key is built, so requests for 400 and 500 pixels share one entry.
  pixels = std::clamp(pixels, 4, 400);
  const auto key = std::make_pair(pixels, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  const std::filesystem::path& file = bold ? paths_.bold : paths_.regular;
  FontPtr opened(TTF_OpenFont(file.c_str(), pixels));
  if (!opened) {
    // One flag per file keeps the log short. The failure itself isn't stored, so a later call
    // tries the file again.
    bool& reported = reported_[bold ? 1 : 0];
    if (!reported) ludo::logf("fonts: cannot open {}: {}", file.string(), TTF_GetError());
    reported = true;
    return nullptr;
  }
  TTF_Font* raw = opened.get();
  fonts_.emplace(key, std::move(opened));
  return raw;
}

SurfacePtr FontSet::render(std::string_view text, int pixels, bool bold, Rgba colour, TextAlign align) {
  if (text.empty()) return nullptr;
  TTF_Font* f = font(pixels, bold);
  if (f == nullptr) return nullptr;
  // Alignment is a setting of the cached font, which other texts share, so it is set before each
  // rendering.
  switch (align) {
    case TextAlign::Left: TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT); break;
    case TextAlign::Center: TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER); break;
    case TextAlign::Right: TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_RIGHT); break;
  }
  const std::string owned(text);  // the font library wants a terminated string
  const SDL_Color c{colour.r, colour.g, colour.b, colour.a};
  // A wrap width of 0 breaks lines at newlines alone.
  return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(f, owned.c_str(), c, 0));
}

}  // namespace sdl
