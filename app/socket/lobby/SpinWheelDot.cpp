/*
 * Builds a ring of lights from one light and blinks them in a repeating programme. The first light
 * registers itself as controller, clones itself around the parent's origin and runs the sequence
 * that swaps the current pattern. On every frame each light asks the controller's pattern whether
 * it should be lit, so the patterns hold no state per light and depend only on the controller's
 * clock and the light's index or angle.
 */
#include "app/socket/lobby/SpinWheelDot.h"

#include <cmath>
#include <numbers>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Sprite.h"

namespace offlineplay {
namespace {

// Rotates about the origin: (0, 100) turned by 90 degrees gives (-100, 0).
engine::Vec2 turned(engine::Vec2 p, float degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  const auto c = static_cast<float>(std::cos(r));
  const auto s = static_cast<float>(std::sin(r));
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

double fraction(double t) { return t - std::floor(t); }

bool same_parity(long long a, long long b) { return (a % 2 == 0) == (b % 2 == 0); }

}  // namespace

// The remainder lies between -180 and 180, so the wrap at 360 is handled: 350 and 10 are 20 apart,
// not 340.
float SpinWheelDot::AngleBetween(float a, float b) { return std::fabs(std::remainder(b - a, 360.0f)); }

void SpinWheelDot::awake() {
  if (sprite == nullptr) sprite = node().get_component<ui::Sprite>();
  auto& instances = app().instances();
  // A copy finds the first light registered and stops here; without this return the copies would
  // make rings of their own.
  if (auto* first = instances.get<SpinWheelDot>(); first != nullptr && first != this) {
    controller_ = engine::LiveRef<SpinWheelDot>(first);
    return;
  }
  instances.set(this);
  controller_ = engine::LiveRef<SpinWheelDot>(this);
  all_.clear();
  all_.emplace_back(this);
  engine::Node* parent = node().parent();
  if (parent == nullptr) return;
  for (int i = 1; i < count; ++i) {
    auto& copy = parent->add_child(node().name() + std::to_string(i));
    copy.set_scale(node().scale());
    copy.set_rotation(node().rotation());
    auto& light = copy.add_component<SpinWheelDot>();
    light.count = count;
    light.index = i;
    // With a count of 4, light 1 gets 0.25 and is placed a quarter turn from the controller.
    light.angle = static_cast<float>(i) / static_cast<float>(count);
    light.unlitSprite = unlitSprite;
    light.litSprite = litSprite;
    auto& picture = copy.add_component<ui::Sprite>(sprite != nullptr ? sprite->picture : unlitSprite);
    if (sprite != nullptr) picture.size = sprite->size;
    light.sprite = &picture;
    copy.set_position(turned(node().position(), light.angle * 360.0f));
    all_.emplace_back(&light);
  }
}

void SpinWheelDot::on_destroy() { app().instances().clear_if(this); }

void SpinWheelDot::on_enable() {
  // Only the controller runs the programme, and its time starts again from 0 whenever it is shown.
  if (controller() != this) return;
  started_ = app().clock().unscaled_time();
  start_sequence(Programme());
}

double SpinWheelDot::Now() const { return app().clock().unscaled_time() - started_; }

void SpinWheelDot::update(double) {
  const SpinWheelDot* ring = controller();
  if (ring == nullptr || !ring->func_) return;
  SetLight(ring->func_(*this));
}

void SpinWheelDot::SetLight(bool value) {
  if (value == state) return;
  state = value;
  if (sprite != nullptr) sprite->picture = value ? litSprite : unlitSprite;
}

engine::Sequence SpinWheelDot::Show(Pattern pattern, double seconds) {
  // The pattern stays in force after the wait ends, until the next Show replaces it.
  func_ = std::move(pattern);
  co_await engine::wait_realtime(seconds);
}

engine::Sequence SpinWheelDot::Programme() {
  const auto t = [this] { return Now(); };
  const auto arc = [](double time, const SpinWheelDot& light, double speed, float width) {
    return AngleBetween(static_cast<float>(fraction(time * speed) * 360.0), light.angle * 360.0f) < width;
  };
  while (true) {
    // All lights blink together, changing every half second: at 0.3 s the rounded value is 1, so
    // they are off.
    co_await Show([t](const SpinWheelDot&) { return std::llround(t() * 2) % 2 == 0; }, 2);
    co_await Show([t, arc](const SpinWheelDot& l) { return arc(t(), l, 1, 40); }, 2);
    co_await Show([t](const SpinWheelDot& l) { return same_parity(std::llround(t()), l.index); }, 2);
    // The negative speed sends the second, narrower arc round the other way: at 0.25 s it is
    // centred on 270 degrees, the first on 90.
    co_await Show([t, arc](const SpinWheelDot& l) { return arc(t(), l, 1, 30) || arc(t(), l, -1, 15); }, 2);
    // Waits for the start of a turn so that the fill below begins with few lights lit.
    co_await engine::until([t] { return fraction(t()) <= 0.05; });
    co_await Show([t](const SpinWheelDot& l) { return fraction(t()) > l.angle; }, 0.2);
    // The fill runs on through this wait, well past its 0.2 s, and ends when the next turn begins.
    co_await engine::until([t] { return fraction(t()) <= 0.05; });
  }
}

}  // namespace offlineplay
