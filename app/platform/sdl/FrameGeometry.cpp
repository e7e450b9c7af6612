/*
 * Turns placed pictures into one shared vertex and index buffer, with a command for each picture.
 * begin() empties the frame, add() appends geometry and a summary of it, and signature() and
 * submit() then read what has gathered. Summaries and commands sit at the same positions in their
 * lists, which lets submit() decide from a summary's bounds whether to draw the command beside it.
 */
#include "app/platform/sdl/FrameGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

namespace sdl {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Takes the running hash as its start value, so calls can be chained over several fields. The
// order of the calls affects the result.
std::uint64_t mix_bytes(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= kFnvPrime;
  }
  return hash;
}

}  // namespace

std::uint64_t content_hash(std::string_view text) { return mix_bytes(kFnvOffset, text.data(), text.size()); }

void FrameGeometry::begin(const CanvasTransform& transform) {
  transform_ = transform;
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  drawn_.clear();
}

void FrameGeometry::add(SDL_Texture* texture, std::uint64_t content, const Placement& where,
                        std::span<const engine::Vec2> outline, bool flip_x, bool flip_y, SDL_Color color,
                        const SDL_Rect& clip) {
  // An empty clip or a missing texture is dropped here as well, so each stored command has at
  // least three vertices, which summary() relies on when it reads the first one.
  if (texture == nullptr || outline.size() < 3 || color.a == 0 || clip.w <= 0 || clip.h <= 0) return;
  const float radians = where.rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const int first = static_cast<int>(vertices_.size());
  for (const engine::Vec2 uv : outline) {
    // Picture v runs down but canvas y runs up, so v is flipped. For a size of 40 x 20, the
    // picture's corner (0, 0) becomes (-20, 10), up and to the left of the centre.
    const engine::Vec2 local{(uv.x - 0.5f) * where.size.x, (0.5f - uv.y) * where.size.y};
    // A counter-clockwise turn about the centre: at 90 degrees, local (20, 0) becomes (0, 20),
    // straight up.
    const engine::Vec2 canvas{where.centre.x + local.x * c - local.y * s, where.centre.y + local.x * s + local.y * c};
    const engine::Vec2 window = transform_.to_window(canvas);
    // Flipping changes which part of the texture a corner shows, not where the corner lies, so the
    // outline keeps its shape on screen.
    const SDL_FPoint tex{flip_x ? 1 - uv.x : uv.x, flip_y ? 1 - uv.y : uv.y};
    vertices_.push_back(SDL_Vertex{SDL_FPoint{window.x, window.y}, color, tex});
  }
  const int first_index = static_cast<int>(indices_.size());
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
    // Triangles fan out from the first point: four points starting at vertex 8 give (8, 9, 10) and
    // (8, 10, 11). This fills the outline correctly only if it can be fanned from that point.
    indices_.insert(indices_.end(), {first, first + i, first + i + 1});
  }
  commands_.push_back({texture, content, first_index, static_cast<int>(indices_.size()) - first_index, clip});
  // The summary reads the stored vertices and command, so it has to come after both are in place.
  drawn_.push_back(summary(commands_.back(), first, static_cast<int>(vertices_.size())));
}

DrawnCommand FrameGeometry::summary(const Command& command, int first_vertex, int end_vertex) const {
  std::uint64_t hash = kFnvOffset;
  // The texture's address alone would miss new contents behind the same pointer, so `content` is
  // hashed as well. The position in the shared buffers is left out: a command still matches its
  // twin in the last frame when others were added before it.
  hash = mix_bytes(hash, &command.texture, sizeof command.texture);
  hash = mix_bytes(hash, &command.content, sizeof command.content);
  hash = mix_bytes(hash, &command.index_count, sizeof command.index_count);
  hash = mix_bytes(hash, &command.clip, sizeof command.clip);
  // SDL_Vertex is plain floats and bytes without padding: hash it whole.
  static_assert(sizeof(SDL_Vertex) == 4 * sizeof(float) + sizeof(SDL_Color));
  const auto count = static_cast<std::size_t>(end_vertex - first_vertex);
  hash = mix_bytes(hash, vertices_.data() + first_vertex, count * sizeof(SDL_Vertex));
  float left = vertices_[static_cast<std::size_t>(first_vertex)].position.x;
  float top = vertices_[static_cast<std::size_t>(first_vertex)].position.y;
  float right = left;
  float bottom = top;
  for (int i = first_vertex; i < end_vertex; ++i) {
    const SDL_FPoint p = vertices_[static_cast<std::size_t>(i)].position;
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  // A pixel more on each side for the smoothing of edges.
  const int x = static_cast<int>(std::floor(left)) - 1;
  const int y = static_cast<int>(std::floor(top)) - 1;
  // Corners from x = 10.2 to 20.5 give x = 9 and a width of 21 + 1 - 9 = 13, pixels 9 to 21.
  const SDL_Rect covered{x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
  SDL_Rect bounds{};
  // A picture wholly outside its clip gets empty bounds, which intersect no region, so submit()
  // skips it.
  if (SDL_IntersectRect(&covered, &command.clip, &bounds) != SDL_TRUE) bounds = {};
  return {hash, bounds};
}

std::uint64_t FrameGeometry::signature() const {
  std::uint64_t hash = kFnvOffset;
  const PixelRect view = transform_.viewport();
  // The viewport is mixed in first, so two frames without commands still differ when their
  // viewports do.
  hash = mix_bytes(hash, &view, sizeof view);
  for (const DrawnCommand& command : drawn_) hash = mix_bytes(hash, &command.hash, sizeof command.hash);
  return hash;
}

void FrameGeometry::submit(SDL_Renderer& target, std::span<const SDL_Rect> regions) const {
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& command = commands_[i];
    const bool touched = std::any_of(regions.begin(), regions.end(), [&](const SDL_Rect& region) {
      return SDL_HasIntersection(&drawn_[i].bounds, &region) == SDL_TRUE;
    });
    if (!touched) continue;
    SDL_RenderSetClipRect(&target, &command.clip);
    // Indices count from the start of the shared vertex buffer, so the whole buffer is passed and
    // only the index range is the command's own.
    SDL_RenderGeometry(&target, command.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data() + command.first_index, command.index_count);
  }
  SDL_RenderSetClipRect(&target, nullptr);
}

}  // namespace sdl
