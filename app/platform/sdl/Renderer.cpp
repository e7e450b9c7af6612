/*
 * Draws the app's nodes through SDL and repaints only what changed. draw() has build() turn the
 * nodes, in draw order, into textured shapes in geometry_, and stops there if their signature
 * equals that of the last frame. Otherwise the changed regions are painted into keeper_, a texture
 * holding the whole frame, which is then copied to the window. Sprites and effects take their
 * textures from pictures_ and texts from texts_. previous_, last_signature_ and drawn_once_
 * describe the frame last painted and must be updated together.
 */
#include "app/platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/sdl/FillShape.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ParticleEffect.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"

namespace sdl {
namespace {

constexpr int kParticles = 10;
constexpr float kInputPadding = 12;  // canvas units between an input's edge and its text
constexpr float kDefaultTextSize = 28;

engine::Vec2 turned(engine::Vec2 v, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

SDL_Color vertex_color(const engine::Color& tint, float opacity) {
  const Rgba c = Rgba::from({tint.r, tint.g, tint.b, tint.a * opacity});
  return {c.r, c.g, c.b, c.a};
}

// Null both when the node has no such component and when it has one that is switched off, so
// callers need a single test.
template <class T>
const T* live_component(const engine::Node& node) {
  const T* component = node.get_component<T>();
  return component != nullptr && component->is_active_and_enabled() ? component : nullptr;
}

}  // namespace

// One node's world values, worked out once for its sprite, text and effect. It refers to the
// DrawItem without copying it, so it must not outlive its turn of the loop in build().
struct Renderer::Item {
  const DrawItem& draw;
  engine::Vec2 position;
  engine::Vec2 scale;
  float opacity;
  SDL_Rect clip;
};

// Members are built in the order the class declares them, whatever the order here: options_ has to
// precede fonts_, fonts_ both factory_ and texts_, and factory_ pictures_.
Renderer::Renderer(SDL_Renderer& target, RendererOptions options)
    : target_(target),
      options_(std::move(options)),
      fonts_(options_.fonts),
      factory_(fonts_),
      pictures_(target_, factory_, options_.picture_folder),
      texts_(target_, fonts_) {
  if (options_.four_seat_board) factory_.set_board_plan(BoardKind::FourSeat, *options_.four_seat_board);
  if (options_.six_seat_board) factory_.set_board_plan(BoardKind::SixSeat, *options_.six_seat_board);
}

void Renderer::set_board_plan(BoardKind kind, BoardPlan plan) {
  factory_.set_board_plan(kind, std::move(plan));
  // Board pictures made from the old plan, and board names noted as missing before there was one,
  // are forgotten.
  pictures_.clear();
}

bool Renderer::draw(const engine::App& app, bool force) {
  build(app);
  const std::uint64_t signature = geometry_.signature();
  if (!force && drawn_once_ && signature == last_signature_) return false;
  int width = 1;
  int height = 1;
  SDL_GetRendererOutputSize(&target_, &width, &height);
  const SDL_Rect screen{0, 0, width, height};
  const bool fresh = ready_keeper(width, height);
  // A new keeper holds no frame yet, and without a keeper there is no kept picture to patch, so in
  // both cases the whole screen is painted.
  const bool whole = force || fresh || !drawn_once_ || keeper_ == nullptr;
  repainted_ = whole ? std::vector<SDL_Rect>{screen} : changed_regions(previous_, geometry_.drawn(), screen);
  if (keeper_ != nullptr) SDL_SetRenderTarget(&target_, keeper_.get());
  for (const SDL_Rect& region : repainted_) paint(region);
  if (keeper_ != nullptr) {
    SDL_SetRenderTarget(&target_, nullptr);
    // paint() leaves the clip at its last region; the copy has to cover the whole window.
    SDL_RenderSetClipRect(&target_, nullptr);
    SDL_RenderCopy(&target_, keeper_.get(), nullptr, nullptr);
  }
  const auto drawn = geometry_.drawn();
  // A copy, because the next build() fills geometry_ anew while this frame is still needed for
  // comparison.
  previous_.assign(drawn.begin(), drawn.end());
  last_signature_ = signature;
  drawn_once_ = true;
  return true;
}

// True means that nothing painted earlier can be relied on. That includes the case where no
// texture could be made: keeper_ stays null, so the next call tries again and again answers true.
bool Renderer::ready_keeper(int width, int height) {
  if (keeper_ != nullptr && keeper_size_.x == width && keeper_size_.y == height) return false;
  keeper_.reset();
  keeper_size_ = {width, height};
  if (SDL_RenderTargetSupported(&target_) == SDL_TRUE) {
    keeper_.reset(SDL_CreateTexture(&target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    // The copy to the window then replaces pixels instead of mixing with what is there.
    if (keeper_ != nullptr) SDL_SetTextureBlendMode(keeper_.get(), SDL_BLENDMODE_NONE);
  }
  return true;
}

// Rebuilds one region from the back: letterbox colour, canvas background, then the shapes.
// Blending is off for the fills so that old pixels do not show through, and the clip keeps the
// canvas fill, which spans the whole viewport, inside the region.
void Renderer::paint(const SDL_Rect& region) {
  const Rgba bars = options_.letterbox;
  const Rgba back = options_.background;
  SDL_RenderSetClipRect(&target_, &region);
  SDL_SetRenderDrawBlendMode(&target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&target_, bars.r, bars.g, bars.b, bars.a);
  SDL_RenderFillRect(&target_, &region);
  const PixelRect view = transform_.viewport();
  const SDL_FRect canvas{view.x, view.y, view.w, view.h};
  SDL_SetRenderDrawColor(&target_, back.r, back.g, back.b, back.a);
  SDL_RenderFillRectF(&target_, &canvas);
  geometry_.submit(target_, &region);
}

void Renderer::build(const engine::App& app) {
  int width = 1;
  int height = 1;
  SDL_GetRendererOutputSize(&target_, &width, &height);
  transform_ = CanvasTransform(width, height);
  // Pictures are made sharper for large windows; changing the detail remakes them once.
  const float detail = transform_.scale() > 1.25f ? 2.0f : 1.0f;
  // Both details lie within the factory's 0.25 to 4. One outside would be clamped there, never
  // compare equal, and empty the cache on each build.
  if (detail != factory_.detail()) {
    factory_.set_detail(detail);
    pictures_.clear();
  }
  // Before the nodes are walked, as this can drop textures that the shapes would point to.
  pictures_.use_downloads(&app.downloaded_pictures());
  const double clock = app.clock().unscaled_time();
  geometry_.begin(transform_);
  for (const DrawItem& draw : draw_order(app)) {
    const engine::Node& node = *draw.node;
    const float opacity = node.world_opacity();
    if (opacity <= 0) continue;
    const Item item{draw, node.world_position(), node.world_scale(), opacity, clip_of(draw)};
    // Sprite, then text, then effect: within a node the later ones lie on top.
    if (const auto* sprite = live_component<ui::Sprite>(node)) add_sprite(item, *sprite);
    const auto* label = live_component<ui::Label>(node);
    if (const auto* input = live_component<ui::Input>(node)) {
      // An input shows its own text in the style of the label beside it.
      std::string text = input->shown_text();
      float alpha = 1;
      if (text.empty()) {
        text = input->placeholder;
        alpha = 0.5f;
      }
      // The cursor shows in the first half of each second. It is part of the text, so its coming
      // and going changes the geometry and gets the frame redrawn.
      if (focus_.get() == input && std::fmod(clock, 1.0) < 0.5) text += "|";
      engine::Vec2 box = input->size.value_or(engine::Vec2{});
      if (!input->size) {
        // Only the size is wanted, so a sprite that is switched off serves too.
        if (const auto* sprite = node.get_component<ui::Sprite>()) box = sprite->size;
      }
      add_text(item, text, label, alpha, box, label != nullptr ? label->font_size : kDefaultTextSize);
    } else if (label != nullptr) {
      // A label keeps inside its box: drawn as laid out there, wrapped or at a smaller size.
      const auto fit = label->fitted();
      add_text(item, fit.text, label, 1, {}, fit.font_size);
    }
    if (const auto* effect = live_component<ui::ParticleEffect>(node); effect != nullptr && effect->is_playing()) {
      add_effect(item, *effect);
    }
  }
  texts_.end_frame();
}

void Renderer::add_sprite(const Item& item, const ui::Sprite& sprite) {
  if (sprite.picture.empty()) return;
  // A switch shows its state through "<picture>_on" / "<picture>_off" where those exist.
  const Picture* picture = nullptr;
  std::uint64_t content = 0;
  if (const auto* toggle = live_component<ui::Toggle>(*item.draw.node)) {
    const std::string state = sprite.picture + (toggle->is_on() ? "_on" : "_off");
    // find() rather than get(), so a switch without state pictures falls back to its plain one
    // with no placeholder made.
    picture = pictures_.find(state);
    content = content_hash(state);
  }
  if (picture == nullptr) {
    picture = pictures_.get(sprite.picture);
    content = content_hash(sprite.picture);
  }
  if (picture == nullptr) return;
  content ^= picture->download_version;  // new bytes under the same name draw again
  // Each axis on its own: a size of 0 takes the picture's natural width or height.
  const engine::Vec2 size{sprite.size.x != 0 ? sprite.size.x : picture->size.x,
                          sprite.size.y != 0 ? sprite.size.y : picture->size.y};
  const Placement where{item.position, size * item.scale, item.draw.rotation};
  const auto outline = fill_outline(sprite.fill_method, sprite.fill_amount());
  geometry_.add(picture->texture, content, where, outline, sprite.flip_x, sprite.flip_y,
                vertex_color(sprite.color, item.opacity), item.clip);
}

void Renderer::add_text(const Item& item, const std::string& text, const ui::Label* style, float alpha,
                        engine::Vec2 box, float size) {
  if (text.empty()) return;
  const engine::Color color = style != nullptr ? style->color : engine::Color{0, 0, 0, 1};
  const ui::TextAlignment align = style != nullptr ? style->alignment : ui::TextAlignment::Left;
  const float scale = transform_.scale();
  // Text is made at its size in window pixels to stay sharp: size 28 at scale 1.5 asks for 42
  // pixels. The extent below divides by the scale again, so a text 90 pixels wide takes 60 canvas
  // units.
  const long pixels = std::lround(size * scale);
  if (!(pixels >= 1)) return;
  const TextAlign text_align = align == ui::TextAlignment::Left    ? TextAlign::Left
                               : align == ui::TextAlignment::Right ? TextAlign::Right
                                                                   : TextAlign::Center;
  const TextCache::Text* drawn =
      texts_.get(text, static_cast<int>(std::min(pixels, 400L)), Rgba::from(color), text_align);
  if (drawn == nullptr) return;
  const engine::Vec2 extent =
      engine::Vec2{static_cast<float>(drawn->width) / scale, static_cast<float>(drawn->height) / scale} * item.scale;
  // Left and right texts grow away from their anchor: the node, or the inside edge of an input.
  const float inset = box.x != 0 ? std::abs(box.x * item.scale.x) / 2 - kInputPadding * std::abs(item.scale.x) : 0;
  float offset = 0;
  if (align == ui::TextAlignment::Left) offset = extent.x / 2 - inset;
  if (align == ui::TextAlignment::Right) offset = inset - extent.x / 2;
  // The shift is turned with the node, so the text moves along its own tilted line.
  const Placement where{item.position + turned({offset, 0}, item.draw.rotation), extent, item.draw.rotation};
  const auto whole = fill_outline(ui::FillMethod::None, 1);
  geometry_.add(drawn->texture, content_hash(text), where, whole, false, false,
                vertex_color({color.r, color.g, color.b, color.a * alpha}, item.opacity), item.clip);
}

void Renderer::add_effect(const Item& item, const ui::ParticleEffect& effect) {
  const Picture* picture = pictures_.get(effect.effect.empty() ? std::string("spark") : effect.effect);
  if (picture == nullptr) return;
  // An effect without duration counts as finished, where its sparkles are fully faded. When
  // looping, fmod brings a t of exactly 1 back to 0.
  double t = effect.duration > 0 ? effect.elapsed() / effect.duration : 1;
  if (effect.loop) t = std::fmod(t, 1.0);
  const auto progress = static_cast<float>(std::clamp(t, 0.0, 1.0));
  const auto whole = fill_outline(ui::FillMethod::None, 1);
  const std::uint64_t content = content_hash(effect.effect);
  // A burst: sparkles fly out from the node and fade.
  for (int i = 0; i < kParticles; ++i) {
    // Steps of 36 degrees spread ten sparkles round the circle, and the second term makes the gaps
    // uneven: 0, 49, 98, 108. Nothing is random, so the same progress gives the same shapes and
    // frames stay comparable.
    const float degrees = static_cast<float>(i) * 36.0f + static_cast<float>(i % 3) * 13.0f;
    // The last factor varies from 0.75 to 1 by sparkle; the farthest go from 16 units at the start
    // to 126 at the end.
    const float reach = (16 + 110 * progress) * (0.75f + 0.25f * static_cast<float>((i * 7) % 4) / 3.0f);
    const engine::Vec2 out = turned({reach, 0}, degrees) * item.scale;
    const Placement where{item.position + turned(out, item.draw.rotation), picture->size * item.scale * (1 - 0.4f * progress),
                          item.draw.rotation + degrees};
    geometry_.add(picture->texture, content, where, whole, false, false,
                  vertex_color({1, 1, 1, 1 - progress}, item.opacity), item.clip);
  }
}

// The part of the viewport inside the node's own clip, in whole window pixels. Edges are rounded
// outwards so that partly covered pixels are kept: 10.4 to 20.2 becomes x 10 and width 11.
SDL_Rect Renderer::clip_of(const DrawItem& item) const {
  const PixelRect view = transform_.viewport();
  float left = view.x;
  float top = view.y;
  float right = view.x + view.w;
  float bottom = view.y + view.h;
  if (item.clip) {
    const engine::Vec2 a = transform_.to_window({item.clip->left, item.clip->top});
    const engine::Vec2 b = transform_.to_window({item.clip->right, item.clip->bottom});
    left = std::max(left, a.x);
    top = std::max(top, a.y);
    right = std::min(right, b.x);
    bottom = std::min(bottom, b.y);
  }
  const int x = static_cast<int>(std::floor(left));
  const int y = static_cast<int>(std::floor(top));
  // A clip lying outside the viewport would give a negative size; it becomes 0 instead.
  return {x, y, std::max(0, static_cast<int>(std::ceil(right)) - x), std::max(0, static_cast<int>(std::ceil(bottom)) - y)};
}

}  // namespace sdl
