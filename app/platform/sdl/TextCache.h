#pragma once
// Text pictures of one SDL renderer, kept by (text, size, colour, alignment) while they are in
// use; a text not drawn for a while is dropped, so counting labels do not pile up textures.

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/Rgba.h"
#include "app/platform/sdl/SdlHandles.h"

namespace sdl {

class TextCache {
 public:
  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0;  // pixels
    int height = 0;
  };

  // Both must outlive the cache.
  TextCache(SDL_Renderer& renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

  // The texture of `text` at `pixels` in the colour's red, green and blue (opacity is applied
  // when drawing). Null for an empty text or when it cannot be drawn.
  const Text* get(const std::string& text, int pixels, Rgba color, TextAlign align);

  // Ends a frame: texts unused for kKeepFrames frames are dropped once more than kSoftLimit are
  // kept.
  void end_frame();

  std::size_t size() const { return cache_.size(); }

  static constexpr std::size_t kSoftLimit = 256;
  static constexpr unsigned long kKeepFrames = 120;

 private:
  struct Entry {
    TexturePtr texture;
    Text text;
    unsigned long last_used = 0;
  };

  SDL_Renderer& renderer_;
  FontSet& fonts_;
  std::unordered_map<std::string, Entry> cache_;
  unsigned long frame_ = 0;
};

}  // namespace sdl
