/*
 * Keeps one texture per name and decides at each request whether it still holds. lookup() is the
 * common path through the cache, the names known to be missing, the override folder, the downloads
 * and the factory; find() hides placeholders from its caller, while get() makes one when lookup()
 * comes back empty. Each entry carries the download version it was stored under, and a different
 * version makes lookup() build it again. Returned pointers lead into cache_, so they must not be
 * kept across clear() or use_downloads().
 */
#include "app/platform/sdl/PictureLibrary.h"

#include <SDL_image.h>

#include <system_error>

#include "app/platform/engine/DownloadedPictures.h"
#include "app/platform/sdl/PhotoDecoding.h"
#include "app/platform/sdl/ResourceName.h"
#include "common/Log.h"

namespace sdl {
namespace {

constexpr const char* kSharedPlaceholder = "\x01placeholder";  // no picture name can be this

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer& renderer, PictureFactory& factory, std::filesystem::path override_folder)
    : renderer_(renderer), factory_(factory), override_folder_(std::move(override_folder)) {}

void PictureLibrary::use_downloads(const engine::DownloadedPictures* downloads) {
  // Versions are only compared with the store in use, so changing stores empties the cache rather
  // than comparing numbers from two stores.
  if (downloads != downloads_) {
    clear();
    downloads_ = downloads;
    downloads_seen_ = downloads != nullptr ? downloads->generation() : 0;
    return;
  }
  if (downloads_ == nullptr || downloads_->generation() == downloads_seen_) return;
  downloads_seen_ = downloads_->generation();
  // Photos replaced or dropped from the store: their textures go too, so the cache holds no
  // more photos than the store.
  std::erase_if(cache_, [this](const auto& entry) {
    const std::uint64_t made_from = entry.second.picture.download_version;
    // An entry stored under version 3 goes once the store answers 4, or 0 for none. Entries with
    // version 0 stay; lookup() notices if bytes arrive for them later.
    return made_from != 0 && made_from != download_version(entry.first);
  });
}

const Picture* PictureLibrary::find(const std::string& name) {
  const Picture* picture = lookup(name);
  return picture != nullptr && !picture->placeholder ? picture : nullptr;
}

const Picture* PictureLibrary::lookup(const std::string& name) {
  const std::uint64_t version = download_version(name);
  if (auto it = cache_.find(name); it != cache_.end() && it->second.picture.download_version == version) {
    return &it->second.picture;
  }
  // Names noted as missing are believed only while nothing is downloaded under them, as bytes may
  // have come since.
  if (version == 0 && missing_.contains(name)) return nullptr;
  // The file wins over the photo but is stored with the photo's version; otherwise the cache check
  // above would fail and the file would be read again at each request.
  if (SurfacePtr file = load_override(name)) return store(name, std::move(file), 1, false, version);
  if (version != 0) return store_download(name, version);
  if (SurfacePtr made = factory_.make(name)) return store(name, std::move(made), factory_.detail(), false);
  if (missing_.size() < kMaxPlaceholders) missing_.insert(name);
  return nullptr;
}

const Picture* PictureLibrary::get(const std::string& name) {
  if (const Picture* known = lookup(name)) return known;
  // Once the allowance is used up, unknown names share one entry and are no longer logged.
  if (placeholders_ >= kMaxPlaceholders) {
    if (auto it = cache_.find(kSharedPlaceholder); it != cache_.end()) return &it->second.picture;
    return store(kSharedPlaceholder, factory_.placeholder("?"), factory_.detail(), true);
  }
  ++placeholders_;
  ludo::logf("pictures: no picture is called \"{}\"; showing a placeholder", name);
  return store(name, factory_.placeholder(name), factory_.detail(), true);
}

std::uint64_t PictureLibrary::download_version(const std::string& name) const {
  const engine::DownloadedPictures::Picture* downloaded = downloads_ != nullptr ? downloads_->find(name) : nullptr;
  return downloaded != nullptr ? downloaded->version : 0;
}

const Picture* PictureLibrary::store_download(const std::string& name, std::uint64_t version) {
  // The store has this name: lookup() comes here only with a version other than 0, which
  // download_version() takes from a found entry.
  ludo::Result<SurfacePtr> photo = decode_photo(downloads_->find(name)->bytes);
  if (photo) return store(name, std::move(photo).value(), 1, false, version);
  // Kept under this version, so the line is written once and the next bytes get a new try.
  ludo::logf("pictures: cannot show the photo from \"{}\": {}; showing a placeholder", name, photo.error());
  return store(name, factory_.placeholder("photo"), factory_.detail(), true, version);
}

SurfacePtr PictureLibrary::load_override(const std::string& name) const {
  if (override_folder_.empty() || !safe_resource_name(name)) return nullptr;
  const std::filesystem::path file = override_folder_ / (name + ".png");
  // With an error code the check does not throw; a file that is absent or cannot be examined just
  // means no override.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  SurfacePtr loaded(IMG_Load(file.c_str()));
  if (!loaded) ludo::logf("pictures: cannot read {}: {}", file.string(), IMG_GetError());
  return loaded;
}

const Picture* PictureLibrary::store(const std::string& name, SurfacePtr surface, float pixels_per_unit,
                                     bool placeholder, std::uint64_t version) {
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!texture) {
    ludo::logf("pictures: cannot make a texture for \"{}\": {}", name, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  // A surface 128 pixels wide made at detail 2 is 64 canvas units wide; files and photos count one
  // pixel as one unit.
  Picture picture{texture.get(),
                  {static_cast<float>(surface->w) / pixels_per_unit, static_cast<float>(surface->h) / pixels_per_unit},
                  placeholder, version};
  // Replaces an outdated entry of the same name. Moving the owner leaves the texture's address as
  // it was, so the pointer already copied into picture stays good.
  auto [it, inserted] = cache_.insert_or_assign(name, Entry{std::move(texture), picture});
  (void)inserted;
  return &it->second.picture;
}

}  // namespace sdl
