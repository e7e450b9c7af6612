#pragma once
// The pictures of one SDL renderer by name, made once and kept: a PNG from the override folder
// ("<name>.png") when there is one, else the generated picture, else the magenta placeholder
// (the unknown name is logged once). Only names that are plain file names reach the disk.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/platform/engine/Math.h"
#include "app/platform/sdl/PictureFactory.h"
#include "app/platform/sdl/SdlHandles.h"

namespace sdl {

struct Picture {
  SDL_Texture* texture = nullptr;
  engine::Vec2 size;  // natural size in canvas units
  bool placeholder = false;
};

class PictureLibrary {
 public:
  // Textures are made for `renderer`; both it and `factory` must outlive the library. An empty
  // `override_folder` means generated pictures only.
  PictureLibrary(SDL_Renderer& renderer, PictureFactory& factory, std::filesystem::path override_folder = {});

  // The picture called `name`. Null only when the renderer cannot make a texture.
  const Picture* get(const std::string& name);

  // The picture called `name` when a PNG or the factory has one; null otherwise, with no
  // placeholder made and nothing logged (for optional variants of a picture).
  const Picture* find(const std::string& name);

  // Forgets every picture, so the next get() makes it again (after a board plan or the detail
  // changed).
  void clear() {
    cache_.clear();
    missing_.clear();
    placeholders_ = 0;
  }

  // Distinct unknown names that get a placeholder of their own (and that are remembered as
  // missing); later ones share one, so names that come from outside cannot grow the cache
  // without end.
  static constexpr std::size_t kMaxPlaceholders = 64;

 private:
  struct Entry {
    TexturePtr texture;
    Picture picture;
  };
  SurfacePtr load_override(const std::string& name) const;
  const Picture* store(const std::string& name, SurfacePtr surface, float pixels_per_unit, bool placeholder);

  SDL_Renderer& renderer_;
  PictureFactory& factory_;
  std::filesystem::path override_folder_;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_set<std::string> missing_;  // names find() looked for in vain
  std::size_t placeholders_ = 0;
};

}  // namespace sdl
