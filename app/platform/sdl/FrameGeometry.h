#pragma once
// One frame as textured triangles, built before anything is drawn: so a frame that looks the
// same as the last one can be recognised by its signature and skipped.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/platform/engine/Math.h"
#include "app/platform/sdl/CanvasTransform.h"
#include "app/platform/sdl/FrameDamage.h"

namespace sdl {

// Where a picture lands: its centre on the canvas, its size in canvas units (negative mirrors)
// and its turn in degrees counter-clockwise.
struct Placement {
  engine::Vec2 centre;
  engine::Vec2 size;
  float rotation = 0;
};

class FrameGeometry {
 public:
  // Starts a new frame drawn through `transform`.
  void begin(const CanvasTransform& transform);

  // Adds `texture` placed by `where`, cut to `outline` (picture coordinates, a fan from its
  // first point), flipped as asked, modulated by `color`, inside `clip` (window pixels).
  // `content` names what the texture shows, for the signature. Outlines of fewer than three
  // points and fully transparent colours add nothing.
  void add(SDL_Texture* texture, std::uint64_t content, const Placement& where, std::span<const engine::Vec2> outline,
           bool flip_x, bool flip_y, SDL_Color color, const SDL_Rect& clip);

  // A hash of everything added since begin(): equal signatures draw equal frames.
  std::uint64_t signature() const;

  // Each command added since begin(), in drawing order, as frames are compared.
  std::span<const DrawnCommand> drawn() const { return drawn_; }

  // Draws onto `target` every command that touches one of `regions` (window pixels), each whole
  // inside its own clip, and leaves `target` with no clip. Commands are never cut at a region's
  // edge: SDL's software renderer rounds where a stretched picture starts when it is clipped, so a
  // cut picture would not line up with the same picture drawn uncut.
  void submit(SDL_Renderer& target, std::span<const SDL_Rect> regions) const;

  std::size_t command_count() const { return commands_.size(); }

 private:
  struct Command {
    SDL_Texture* texture;
    std::uint64_t content;
    int first_index;
    int index_count;
    SDL_Rect clip;
  };
  DrawnCommand summary(const Command& command, int first_vertex, int end_vertex) const;

  CanvasTransform transform_{1, 1};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> commands_;
  std::vector<DrawnCommand> drawn_;  // one per command
};

// FNV-1a over a text, to name contents in a signature.
std::uint64_t content_hash(std::string_view text);

}  // namespace sdl
