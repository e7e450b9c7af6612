/*
 * Copies a renderer's pixels into a surface and writes surfaces as PNG. The offscreen path joins
 * the two: it draws the app with a software renderer into a surface of its own, reads the frame
 * back and saves it. A failure at any step returns as an error text and ends the work there.
 */
#include "app/platform/sdl/FrameCapture.h"

#include <SDL_image.h>

#include <string>
#include <system_error>

namespace sdl {

ludo::Result<SurfacePtr> read_frame(SDL_Renderer& renderer) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(&renderer, &width, &height) != 0) {
    return ludo::error(std::string("the frame's size is unknown: ") + SDL_GetError());
  }
  SurfacePtr frame = make_rgba_surface(width, height);
  if (!frame) return ludo::error(std::string("no memory for the frame: ") + SDL_GetError());
  // The null rectangle means the whole target. The format named here must match the surface's
  // layout, and the pitch tells SDL how far apart its rows are.
  if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
    return ludo::error(std::string("cannot read the frame: ") + SDL_GetError());
  }
  return frame;
}

ludo::Result<std::filesystem::path> save_png(SDL_Surface& surface, const std::filesystem::path& path) {
  if (path.empty()) return ludo::error("no file name for the picture");
  std::error_code error;
  // A folder that already exists is not an error, and a bare file name skips this step and leaves
  // `error` clear.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return ludo::error("cannot make the folder " + path.parent_path().string() + ": " + error.message());
  if (IMG_SavePNG(&surface, path.c_str()) != 0) {
    return ludo::error("cannot write " + path.string() + ": " + IMG_GetError());
  }
  return path;
}

ludo::Result<std::filesystem::path> render_to_png(const engine::App& app, const std::filesystem::path& path, int width,
                                                  int height, RendererOptions options) {
  constexpr int kMaxSide = 8192;
  // The size is checked before anything is allocated.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    return ludo::error("a frame must be 1 to 8192 pixels wide and high");
  }
  SurfacePtr target = make_rgba_surface(width, height);
  if (!target) return ludo::error(std::string("no memory for the frame: ") + SDL_GetError());
  // The software renderer draws into `target` without owning it. Being declared later, it is
  // destroyed first, so the surface outlives it.
  RendererPtr software(SDL_CreateSoftwareRenderer(target.get()));
  if (!software) return ludo::error(std::string("no software renderer: ") + SDL_GetError());
  // Declared outside the block with a placeholder error, so the pixels survive the Renderer that
  // drew them.
  ludo::Result<SurfacePtr> frame = ludo::error("not drawn");
  {
    Renderer renderer(*software, std::move(options));
    renderer.draw(app);
    frame = read_frame(*software);
  }  // textures go before their renderer
  if (!frame) return ludo::error(frame.error());
  return save_png(*frame.value(), path);
}

}  // namespace sdl
