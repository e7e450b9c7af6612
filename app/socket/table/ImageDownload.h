#pragma once
// Loads a remote picture into a picture widget each time it is switched on: shows the loading
// indicator, downloads `url` a frame later, and on a picture puts it on the widget. A failed
// download leaves the indicator shown and the old picture in place. The bytes are kept in the
// app's downloaded pictures under the address, which becomes the widget's picture name. Only
// addresses on the game server are fetched; any other is logged and left alone.

#include <string>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Sprite;
}

namespace offlineplay {

class ImageDownload : public engine::Component {
 public:
  std::string url;
  bool pixelPerfect = true;
  engine::Node* loading = nullptr;
  std::string mTex;  // the downloaded picture's bytes
  ui::Sprite* ut = nullptr;

  // Shows a player's picture on the widget of `node`: downloads `address` when there is one (with
  // the loader the node carries), else draws the built-in `picture` when there is one; with
  // neither the widget keeps what it shows.
  static void Show(engine::Node& node, const std::string& address, const std::string& picture);

 protected:
  void awake() override;
  void on_enable() override;
  void on_destroy() override { mTex.clear(); }

 private:
  engine::Sequence Download();
};

}  // namespace offlineplay
