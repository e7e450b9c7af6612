/*
 * Measures how many frames are presented per period and how long they take, and draws the result
 * as a small label. record() gathers counts and rebuilds the text when a period ends; its true
 * result says the label now reads differently. draw() only shows the last text.
 */
#include "app/platform/sdl/FrameRateOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

constexpr float kTextSize = 24;  // canvas units, like a small label
constexpr int kPadding = 6;      // pixels around the text

}  // namespace

bool FrameRateOverlay::record(double now, double busy, bool presented) {
  // A negative start means no period has begun, so the first call opens one.
  if (period_start_ < 0) period_start_ = now;
  if (presented) {
    ++presented_;
    busy_ += busy;
  }
  const double elapsed = now - period_start_;
  if (elapsed < kPeriod) return false;
  // 45 frames in 1.5 seconds give 30 fps; 0.18 seconds of work among them gives 4.0 ms each. A
  // period without presented frames shows 0 ms.
  const double rate = static_cast<double>(presented_) / elapsed;
  const double milliseconds = presented_ > 0 ? 1000 * busy_ / presented_ : 0;
  std::string text = fmt::format("{:.0f} fps  {:.1f} ms", rate, milliseconds);
  period_start_ = now;
  presented_ = 0;
  busy_ = 0;
  if (text == text_) return false;
  text_ = std::move(text);
  return true;
}

void FrameRateOverlay::draw(SDL_Renderer& target, TextCache& texts, float scale) const {
  // Small windows keep a readable label: at scale 0.25 the size would be 6 pixels, so 10 is used.
  const int pixels = std::max(10, static_cast<int>(std::lround(kTextSize * scale)));
  const TextCache::Text* shown = texts.get(text_, pixels, Rgba{255, 255, 255, 255}, TextAlign::Left);
  if (shown == nullptr) return;
  // The bottom left corner: the top of the screen holds the menus' and the table's bars.
  int height = 0;
  SDL_GetRendererOutputSize(&target, nullptr, &height);
  // In a target 720 pixels high, text 30 high gets a box 42 high starting at y = 678.
  const SDL_Rect box{0, height - shown->height - 2 * kPadding, shown->width + 2 * kPadding, shown->height + 2 * kPadding};
  SDL_RenderSetClipRect(&target, nullptr);
  SDL_SetRenderDrawBlendMode(&target, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(&target, 0, 0, 0, 170);
  SDL_RenderFillRect(&target, &box);
  const SDL_Rect text{kPadding, box.y + kPadding, shown->width, shown->height};
  SDL_RenderCopy(&target, shown->texture, nullptr, &text);
}

}  // namespace sdl
