#pragma once
// Stored preferences: integer and text values by key, written through to a file in the app's
// data folder so they survive a restart. A key holds one kind of value; setting the other kind
// replaces it.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  // Loads the file if it exists; an unreadable or corrupt file starts empty (and is logged).
  explicit Preferences(std::filesystem::path file);

  int get_int(std::string_view key, int fallback = 0) const;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const;
  void set_int(std::string_view key, int value);
  void set_string(std::string_view key, std::string value);
  bool has(std::string_view key) const;
  void remove(std::string_view key);
  void remove_all();

 private:
  using Value = std::variant<int, std::string>;
  void load();
  void save() const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
