#pragma once
// The pictures of one SDL renderer by name, made once and kept: a PNG from the override folder
// ("<name>.png") when there is one, else the photo downloaded under the name, else the generated
// picture, else the magenta placeholder (the unknown name is logged once). Only names that are
// plain file names reach the disk. A downloaded photo that cannot be shown (not a PNG or JPEG,
// too large, unreadable) gets the placeholder and one log line per version of its bytes.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/platform/engine/Math.h"
#include "app/platform/sdl/PictureFactory.h"
#include "app/platform/sdl/SdlHandles.h"

namespace engine {
class DownloadedPictures;
}

namespace sdl {

struct Picture {
  SDL_Texture* texture = nullptr;
  engine::Vec2 size;  // natural size in canvas units
  bool placeholder = false;
  // The version of the bytes downloaded under the name when the picture was made; 0 when none
  // were. The picture is made again once it differs.
  std::uint64_t download_version = 0;
};

class PictureLibrary {
 public:
  // Textures are made for `renderer`; both it and `factory` must outlive the library. An empty
  // `override_folder` means generated pictures only.
  PictureLibrary(SDL_Renderer& renderer, PictureFactory& factory, std::filesystem::path override_folder = {});

  // Photos are taken from `downloads` from now on (null for none); it must stay alive while it
  // is in use. Pictures made from bytes the store no longer holds are let go.
  void use_downloads(const engine::DownloadedPictures* downloads);

  // The picture called `name`. Null only when the renderer cannot make a texture.
  const Picture* get(const std::string& name);

  // The picture called `name` when a PNG, a downloaded photo or the factory has one; null otherwise, with no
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
  // The cached or newly made picture, placeholders of unreadable photos included; null when no
  // source knows the name.
  const Picture* lookup(const std::string& name);
  std::uint64_t download_version(const std::string& name) const;
  SurfacePtr load_override(const std::string& name) const;
  const Picture* store_download(const std::string& name, std::uint64_t version);
  const Picture* store(const std::string& name, SurfacePtr surface, float pixels_per_unit, bool placeholder,
                       std::uint64_t version = 0);

  SDL_Renderer& renderer_;
  PictureFactory& factory_;
  std::filesystem::path override_folder_;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_set<std::string> missing_;  // names find() looked for in vain
  std::size_t placeholders_ = 0;
  const engine::DownloadedPictures* downloads_ = nullptr;
  std::uint64_t downloads_seen_ = 0;  // the store's generation the cache was last checked against
};

}  // namespace sdl
