#pragma once
// Draws an app's frame: its active nodes in drawing order (tree order, stably sorted by depth)
// with world position, scale, rotation and opacity. Sprites by picture name (tint, size, flip,
// fill amount and method; a name the app downloaded a photo under shows that photo), labels and
// inputs as DejaVu text, playing effects as sparkles, all on the portrait canvas scaled to the
// output and letterboxed.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/platform/engine/LiveRef.h"
#include "app/platform/sdl/BoardPlan.h"
#include "app/platform/sdl/CanvasTransform.h"
#include "app/platform/sdl/DrawOrder.h"
#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/FrameGeometry.h"
#include "app/platform/sdl/PictureFactory.h"
#include "app/platform/sdl/PictureLibrary.h"
#include "app/platform/sdl/TextCache.h"
#include "app/platform/ui/Input.h"

namespace engine {
class App;
}
namespace ui {
class Label;
class ParticleEffect;
class Sprite;
}  // namespace ui

namespace sdl {

struct RendererOptions {
  std::filesystem::path picture_folder;  // PNG overrides by picture name; empty for none
  FontPaths fonts;
  // Plans of the board pictures (see PictureFactory::set_board_plan); without one, the board
  // names show the placeholder.
  std::optional<BoardPlan> four_seat_board;
  std::optional<BoardPlan> six_seat_board;
  Rgba background{24, 70, 58, 255};  // the canvas behind every node
  Rgba letterbox{0, 0, 0, 255};
};

class Renderer {
 public:
  // Draws with `target`, which must outlive the renderer.
  explicit Renderer(SDL_Renderer& target, RendererOptions options = {});

  // Draws the app's current frame over the whole output. Unless `force` is set, a frame that
  // would look exactly like the last one drawn is skipped, and of any other only what changed
  // since the last one is painted again (the frame is kept in a texture of its own between
  // draws). Returns whether it drew.
  bool draw(const engine::App& app, bool force = true);

  // The window areas the last draw painted again.
  const std::vector<SDL_Rect>& repainted() const { return repainted_; }

  // The input that shows a caret (the one taking typed text); null for none.
  void set_focus(ui::Input* input) { focus_ = engine::LiveRef<ui::Input>(input); }

  // Board pictures are painted from this plan from now on.
  void set_board_plan(BoardKind kind, BoardPlan plan);

  // The canvas fit of the last frame built.
  const CanvasTransform& transform() const { return transform_; }
  PictureLibrary& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }

 private:
  struct Item;
  void build(const engine::App& app);
  void add_sprite(const Item& item, const ui::Sprite& sprite);
  void add_text(const Item& item, const std::string& text, const ui::Label* style, float alpha, engine::Vec2 box,
                float size);
  void add_effect(const Item& item, const ui::ParticleEffect& effect);
  SDL_Rect clip_of(const DrawItem& item) const;
  // Makes the texture that keeps the frame, when the output has a new size; false when it did
  // not change.
  bool ready_keeper(int width, int height);
  // Paints `region` of the frame built last onto the current target.
  void paint(const SDL_Rect& region);

  SDL_Renderer& target_;
  RendererOptions options_;
  FontSet fonts_;
  PictureFactory factory_;
  PictureLibrary pictures_;
  TextCache texts_;
  FrameGeometry geometry_;
  CanvasTransform transform_{1, 1};
  engine::LiveRef<ui::Input> focus_;
  std::uint64_t last_signature_ = 0;
  bool drawn_once_ = false;
  TexturePtr keeper_;  // the last frame drawn; null where the renderer cannot draw into textures
  SDL_Point keeper_size_{0, 0};
  std::vector<DrawnCommand> previous_;  // the last frame's commands
  std::vector<SDL_Rect> repainted_;
};

}  // namespace sdl
