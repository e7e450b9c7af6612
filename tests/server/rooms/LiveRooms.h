#pragma once
// The room and chat service for real on a loopback port the OS picks, trusting a key pair of the
// test's own (published where the sign-in service would put it), and tokens of that key pair.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/auth/SigningKeys.h"
#include "server/rooms/RoomsService.h"

namespace rooms_test {

class LiveRooms {
 public:
  // `folder`: emptied, then holds the published key and the service's data.
  explicit LiveRooms(std::filesystem::path folder);
  ~LiveRooms();
  LiveRooms(const LiveRooms&) = delete;
  LiveRooms& operator=(const LiveRooms&) = delete;

  // Starts the service with these settings changed (port, folder and keys are this one's); a
  // failure is the test's.
  void start(const std::function<void(rooms_server::RoomsSettings&)>& adjust = {});
  // Stops and drops the service; start() may follow.
  void stop();
  rooms_server::RoomsService& service() { return *service_; }
  const std::filesystem::path& folder() const { return folder_; }
  // A token whose subject is `subject`, valid for `lifetime` seconds.
  std::string token_for(const std::string& subject, std::int64_t lifetime = 3600) const;
  std::string url(std::string_view path) const;
  std::uint16_t port() const { return port_; }

 private:
  std::filesystem::path folder_;
  auth::SigningKeys keys_;
  std::unique_ptr<rooms_server::RoomsService> service_;
  std::uint16_t port_ = 0;
};

// A folder of the running test's own under LUDO_TEST_TMP (or the system's temporary folder).
std::filesystem::path scratch_folder(std::string_view area);

}  // namespace rooms_test
