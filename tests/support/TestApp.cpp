/*
 * Gives each test an engine app on headless services with a data folder of its own, and moves that
 * app forward by hand, one tick at a time.
 */
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "app/platform/headless/HeadlessServices.h"

namespace testing_support {

std::filesystem::path fresh_folder(const std::string& label) {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("LUDO_TEST_TMP");
  std::filesystem::path root = base != nullptr ? base : std::filesystem::temp_directory_path() / "ludo-tests";
  // The process id keeps parallel test processes apart, and the counter keeps two calls with the
  // same label apart.
  auto folder = root / (label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A later process can get the same id, so whatever an earlier run left under this name goes
  // first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path fresh_folder_for_this_test() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return fresh_folder(std::string(info->test_suite_name()) + "." + info->name());
}

std::unique_ptr<engine::App> make_app(const std::filesystem::path& folder, std::uint64_t seed) {
  return std::make_unique<engine::App>(engine::AppConfig{.data_folder = folder, .seed = seed},
                                       headless::make_services());
}

void tick_frames(engine::App& app, int frames, double dt) {
  for (int i = 0; i < frames; ++i) app.tick(dt);
}

}  // namespace testing_support
