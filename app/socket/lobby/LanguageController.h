#pragma once
// The language panel: lists the interface languages; choosing one makes it the interface's and
// keeps it in the device settings.

#include <string>
#include <vector>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace offlineplay {

struct DeviceSettings;
class MenuManager;

class LanguageController : public engine::Component {
 public:
  explicit LanguageController(DeviceSettings& settings) : settings_(settings) {}

  MenuManager* menuManager = nullptr;
  engine::Node* SettingPanel = nullptr;
  std::vector<std::string> languages{"English"};

  // Makes language `index` the interface's (stored with the device settings); out of range: nothing.
  void Choose(std::size_t index);
  // The interface language: the stored choice when it is listed, otherwise the first listed.
  std::string Current() const;
  // Closes the panel and shows the settings 0.4 s later.
  void OnExit();
  // The settings at once.
  void Return();

 private:
  DeviceSettings& settings_;
};

}  // namespace offlineplay
