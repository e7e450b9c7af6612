/*
 * Runs the real room service inside a test, on a folder and a signing key of the test's own. The
 * constructor empties the folder and publishes the key under it before start() opens the service
 * there, so that the service can accept what token_for() signs with the same pair. start() also
 * records the port that url() writes into addresses, so addresses are built after it.
 */
#include "tests/server/rooms/LiveRooms.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace rooms_test {

std::filesystem::path scratch_folder(std::string_view area) {
  const char* tmp = std::getenv("LUDO_TEST_TMP");
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path root = tmp != nullptr ? tmp : std::filesystem::temp_directory_path();
  // The process id keeps two runs on one machine (a plain and a sanitizer build) apart.
  std::string name = fmt::format("{}.{}-{}", test->test_suite_name(), test->name(), ::getpid());
  // A parameterized test has '/' in its names, which would otherwise turn one folder into several
  // nested ones.
  std::replace(name.begin(), name.end(), '/', '_');
  return root / area / name;
}

LiveRooms::LiveRooms(std::filesystem::path folder)
    : folder_(std::move(folder)),
      keys_(auth::SigningKeys::from_seed_text("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=").value()) {
  std::filesystem::remove_all(folder_);
  EXPECT_TRUE(keys_.publish(folder_ / "auth").ok());
}

LiveRooms::~LiveRooms() { stop(); }

void LiveRooms::start(const std::function<void(rooms_server::RoomsSettings&)>& adjust) {
  rooms_server::RoomsSettings settings;
  settings.threads = 2;  // the connections' strands and the hubs' run side by side
  if (adjust) adjust(settings);
  // Set after `adjust` has run, so a test cannot move the service off its own port and folder.
  settings.port = 0;
  settings.data_dir = folder_;
  auto service = rooms_server::RoomsService::open(settings);
  ASSERT_TRUE(service.ok()) << service.error();
  service_ = std::move(service).value();
  auto port = service_->start();
  ASSERT_TRUE(port.ok()) << port.error();
  port_ = *port;
}

void LiveRooms::stop() {
  // Does nothing when no service runs, so the destructor may follow an explicit stop().
  if (service_) service_->stop();
  service_.reset();
}

std::string LiveRooms::token_for(const std::string& subject, std::int64_t lifetime) const {
  const std::int64_t now = std::time(nullptr);
  return auth::IdentityToken::sign({subject, "backend", subject, "", "", now, now + lifetime}, keys_.secret);
}

std::string LiveRooms::url(std::string_view path) const { return fmt::format("ws://127.0.0.1:{}{}", port_, path); }

}  // namespace rooms_test
