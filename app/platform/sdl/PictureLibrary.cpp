#include "app/platform/sdl/PictureLibrary.h"

#include <SDL_image.h>

#include <system_error>

#include "app/platform/sdl/ResourceName.h"
#include "common/Log.h"

namespace sdl {
namespace {

constexpr const char* kSharedPlaceholder = "\x01placeholder";  // no picture name can be this

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer& renderer, PictureFactory& factory, std::filesystem::path override_folder)
    : renderer_(renderer), factory_(factory), override_folder_(std::move(override_folder)) {}

const Picture* PictureLibrary::find(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.picture.placeholder ? nullptr : &it->second.picture;
  if (missing_.contains(name)) return nullptr;
  if (SurfacePtr file = load_override(name)) return store(name, std::move(file), 1, false);
  if (SurfacePtr made = factory_.make(name)) return store(name, std::move(made), factory_.detail(), false);
  if (missing_.size() < kMaxPlaceholders) missing_.insert(name);
  return nullptr;
}

const Picture* PictureLibrary::get(const std::string& name) {
  if (const Picture* known = find(name)) return known;
  if (auto it = cache_.find(name); it != cache_.end()) return &it->second.picture;
  if (placeholders_ >= kMaxPlaceholders) {
    if (auto it = cache_.find(kSharedPlaceholder); it != cache_.end()) return &it->second.picture;
    return store(kSharedPlaceholder, factory_.placeholder("?"), factory_.detail(), true);
  }
  ++placeholders_;
  ludo::logf("pictures: no picture is called \"{}\"; showing a placeholder", name);
  return store(name, factory_.placeholder(name), factory_.detail(), true);
}

SurfacePtr PictureLibrary::load_override(const std::string& name) const {
  if (override_folder_.empty() || !safe_resource_name(name)) return nullptr;
  const std::filesystem::path file = override_folder_ / (name + ".png");
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  SurfacePtr loaded(IMG_Load(file.c_str()));
  if (!loaded) ludo::logf("pictures: cannot read {}: {}", file.string(), IMG_GetError());
  return loaded;
}

const Picture* PictureLibrary::store(const std::string& name, SurfacePtr surface, float pixels_per_unit,
                                     bool placeholder) {
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!texture) {
    ludo::logf("pictures: cannot make a texture for \"{}\": {}", name, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  Picture picture{texture.get(),
                  {static_cast<float>(surface->w) / pixels_per_unit, static_cast<float>(surface->h) / pixels_per_unit},
                  placeholder};
  auto [it, inserted] = cache_.insert_or_assign(name, Entry{std::move(texture), picture});
  (void)inserted;
  return &it->second.picture;
}

}  // namespace sdl
