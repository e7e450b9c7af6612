#include "app/socket/session/GameManager.h"

#include <boost/json.hpp>
#include <optional>

#include "app/platform/engine/App.h"
#include "common/Files.h"
#include "common/JsonPretty.h"

namespace offlineplay {
namespace {

namespace bj = boost::json;

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The settings in `text`, or nothing when the text is not a settings object.
std::optional<Setting> parse_setting(const std::string& text) {
  if (blank(text)) return Setting{};
  boost::system::error_code ec;
  const bj::value parsed = bj::parse(text, ec);
  if (ec) return std::nullopt;
  if (parsed.is_null()) return Setting{};
  if (!parsed.is_object()) return std::nullopt;
  Setting setting;
  const auto& object = parsed.get_object();
  for (auto [key, field] : {std::pair{"music", &Setting::music}, std::pair{"sound", &Setting::sound},
                            std::pair{"vibration", &Setting::vibration},
                            std::pair{"notification", &Setting::notification}}) {
    const auto* value = object.if_contains(key);
    if (value == nullptr) continue;
    if (!value->is_bool()) return std::nullopt;
    setting.*field = value->get_bool();
  }
  return setting;
}

}  // namespace

GameManager* GameManager::Instance() { return engine::App::current().instances().get<GameManager>(); }

void GameManager::awake() {
  if (app().instances().get<GameManager>() != nullptr) {
    node().destroy();
    return;
  }
  app().instances().set(this);
  node().keep_across_scenes();
}

void GameManager::on_destroy() { app().instances().clear_if(this); }

void GameManager::update(double) {
  if (!app().input().key_down(engine::Key::Escape)) return;
  if (engine::Node* panel = app().find(kExitPanelPath)) panel->set_active(true);
}

void GameManager::Vibrating() {
  if (settingData.vibration) app().services().device->vibrate();
}

void GameManager::WriteSettingData() {
  bj::object object;
  object["music"] = settingData.music;
  object["sound"] = settingData.sound;
  object["vibration"] = settingData.vibration;
  object["notification"] = settingData.notification;
  std::string why;
  if (!ludo::write_file_atomically(app().data_folder() / kSettingFile, ludo::json_pretty(object), &why)) {
    app().log(why);
  }
}

void GameManager::ReadSettingData() {
  const auto text = ludo::read_file(app().data_folder() / kSettingFile);
  if (!text) return;
  if (auto setting = parse_setting(*text)) {
    settingData = *setting;
  } else {
    app().log("setting.json is not a settings object; keeping the current settings");
  }
}

}  // namespace offlineplay
