#pragma once
// The dimmed backdrop under a popup: it covers the whole canvas while the popup shows and takes
// every tap that misses the popup, so nothing below can be touched.

#include "app/platform/engine/Component.h"
#include "app/platform/engine/LiveRef.h"

namespace engine {
class Node;
}
namespace ui {
class Sprite;
}

namespace scenes {

// Draw depth of popups; their backdrops sit one below.
inline constexpr int kPopupDepth = 20;

class PopupBackdrop : public engine::Component {
 public:
  explicit PopupBackdrop(ui::Sprite& backdrop) : backdrop_(&backdrop) {}

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  void show(bool shown) const;

  engine::LiveRef<ui::Sprite> backdrop_;
};

// Puts a backdrop under `popup` (a sibling, shown and hidden with it) and raises the popup to
// `depth`.
void add_backdrop(engine::Node& popup, int depth = kPopupDepth);

}  // namespace scenes
