/*
 * Looks a text up by a key built from its drawing settings, and renders and uploads it only on a
 * miss. A hit stamps the current frame, which end_frame uses to evict; returned pointers stay
 * valid until then, as map nodes do not move.
 */
#include "app/platform/sdl/TextCache.h"

#include <fmt/format.h>

namespace sdl {

const TextCache::Text* TextCache::get(const std::string& text, int pixels, Rgba color, TextAlign align) {
  if (text.empty() || pixels <= 0) return nullptr;
  std::string key = fmt::format("{}|{:02x}{:02x}{:02x}|{}|", pixels, color.r, color.g, color.b, static_cast<int>(align));
  // The text goes last, so a '|' inside it cannot blur the other fields.
  key += text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.last_used = frame_;
    return &it->second.text;
  }
  SurfacePtr surface = fonts_.render(text, pixels, false, color.with_alpha(255), align);
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  const Text drawn{texture.get(), surface->w, surface->h};
  auto [it, inserted] = cache_.insert_or_assign(std::move(key), Entry{std::move(texture), drawn, frame_});
  (void)inserted;
  return &it->second.text;
}

void TextCache::end_frame() {
  ++frame_;
  if (cache_.size() <= kSoftLimit) return;
  // A text last used in frame 10 can go once frame_ reaches 131.
  std::erase_if(cache_, [this](const auto& item) { return frame_ - item.second.last_used > kKeepFrames; });
}

}  // namespace sdl
