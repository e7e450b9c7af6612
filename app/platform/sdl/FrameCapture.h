#pragma once
// Frames as PNG files: what a renderer holds now, or an app's frame drawn offscreen with no
// window at all (the software renderer gives the same pixels on any machine).

#include <SDL.h>

#include <filesystem>

#include "app/platform/sdl/Renderer.h"
#include "app/platform/sdl/SdlHandles.h"
#include "common/Result.h"

namespace engine {
class App;
}

namespace sdl {

// The pixels `renderer` has drawn so far (before presenting them), as an RGBA surface.
ludo::Result<SurfacePtr> read_frame(SDL_Renderer& renderer);

// Writes `surface` to `path` as PNG, creating its folder. Returns the path written.
ludo::Result<std::filesystem::path> save_png(SDL_Surface& surface, const std::filesystem::path& path);

// Draws the app's current frame at `width` x `height` pixels (1 to 8192 each) and writes it to
// `path` as PNG. Returns the path written, or why nothing was.
ludo::Result<std::filesystem::path> render_to_png(const engine::App& app, const std::filesystem::path& path, int width,
                                                  int height, RendererOptions options = {});

}  // namespace sdl
