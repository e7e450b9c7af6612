#pragma once
// The session's values as a scene builder hands them to the controllers that need them.

namespace offlineplay {

struct DeviceSettings;
struct PlayerAccount;
struct TableChoice;

struct SessionValues {
  PlayerAccount& account;
  TableChoice& table;
  DeviceSettings& settings;
};

}  // namespace offlineplay
