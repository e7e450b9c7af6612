/*
 * Loads and saves the device's switches and language, and lets the vibration switch decide whether
 * the device vibrates. One table of keys drives both directions: reading walks it to pick booleans
 * out of the parsed object, writing walks it to build the object, so a switch added there is both
 * read and saved. Parsing fills a separate value that replaces the current switches only when the
 * whole text is acceptable, so a bad file cannot leave them half changed.
 */
#include "app/socket/session/DeviceSettings.h"

#include <boost/json.hpp>
#include <optional>

#include "app/platform/engine/App.h"
#include "common/Files.h"
#include "common/JsonPretty.h"

namespace offlineplay {
namespace {

namespace bj = boost::json;

// The keys of "setting.json", in the order they are written.
constexpr std::pair<const char*, bool Setting::*> kSwitches[] = {{"music", &Setting::music},
                                                                 {"sound", &Setting::sound},
                                                                 {"vibration", &Setting::vibration},
                                                                 {"notification", &Setting::notification}};

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The switches in `text`, or nothing when the text is not a settings object.
std::optional<Setting> parse_switches(const std::string& text) {
  // The JSON parser reports an error for empty text, so blank text has to be answered before it.
  if (blank(text)) return Setting{};
  boost::system::error_code ec;
  const bj::value parsed = bj::parse(text, ec);
  if (ec) return std::nullopt;
  if (parsed.is_null()) return Setting{};
  if (!parsed.is_object()) return std::nullopt;
  Setting switches;
  const auto& object = parsed.get_object();
  // A key absent from the object stays false: {"music": true} turns the other three switches off,
  // whatever was in force before.
  for (const auto& [key, flag] : kSwitches) {
    const auto* value = object.if_contains(key);
    if (value == nullptr) continue;
    // One value of another type, such as "sound": 1, rejects the whole text, including the
    // switches already taken.
    if (!value->is_bool()) return std::nullopt;
    switches.*flag = value->get_bool();
  }
  return switches;
}

}  // namespace

void vibrate_if_allowed(engine::App& app, const DeviceSettings& settings) {
  if (settings.switches.vibration) app.services().device->vibrate();
}

void SettingsStore::Read(DeviceSettings& settings) const {
  if (app_.prefs().has(kLanguageKey)) settings.language = app_.prefs().get_string(kLanguageKey);
  const auto text = ludo::read_file(app_.data_folder() / kFile);
  if (!text) return;
  if (auto switches = parse_switches(*text)) {
    settings.switches = *switches;
  } else {
    app_.log("setting.json is not a settings object; keeping the current settings");
  }
}

void SettingsStore::WriteSwitches(const Setting& switches) const {
  bj::object object;
  for (const auto& [key, flag] : kSwitches) object[key] = switches.*flag;
  std::string why;
  if (!ludo::write_file_atomically(app_.data_folder() / kFile, ludo::json_pretty(object), &why)) app_.log(why);
}

void SettingsStore::WriteLanguage(const std::string& language) const { app_.prefs().set_string(kLanguageKey, language); }

}  // namespace offlineplay
