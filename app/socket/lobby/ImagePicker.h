#pragma once
// Changing the player's picture: the platform's picker hands back a file, which is shown at once
// and, once the player has a name, sent to the server in Base64 ("UPLOAD_USER_PHOTO").

#include <boost/json/object.hpp>
#include <functional>
#include <string>

#include "app/platform/engine/Component.h"
#include "app/platform/services/SocketIo.h"

namespace ui {
class Sprite;
}

namespace offlineplay {

struct PlayerAccount;

class ImagePicker : public engine::Component {
 public:
  explicit ImagePicker(PlayerAccount& account) : account_(account) {}

  // Pictures larger than this are not read (the server takes far less).
  static constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;

  ui::Sprite* view1 = nullptr;
  ui::Sprite* view2 = nullptr;
  services::SocketIo* socket = nullptr;
  // Opens the platform's picture chooser, which answers with OnImageReceived(path); unset: the
  // device has none and the button does nothing.
  std::function<void()> launch_picker;

  void PUTImage();
  void OnImageReceived(const std::string& path);
  // One of the app's own pictures taken instead of a file: shown at once in both views, and in
  // place of the downloaded photo on this device.
  void ChooseBuiltIn(const std::string& picture);

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  services::SocketIo::HandlerId handler_ = 0;
  PlayerAccount& account_;
};

}  // namespace offlineplay
