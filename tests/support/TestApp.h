#pragma once
// A headless device for tests, with a fresh data folder under the test's temporary folder.

#include <filesystem>
#include <memory>
#include <string>

#include "app/platform/engine/App.h"

namespace testing_support {

// A new empty folder unique to this test process and `label`.
std::filesystem::path fresh_folder(const std::string& label);
// A new empty folder named after the running test case ("Suite.Case").
std::filesystem::path fresh_folder_for_this_test();

// A headless app whose data folder is `folder` (kept as is, so a second app can reopen it).
std::unique_ptr<engine::App> make_app(const std::filesystem::path& folder, std::uint64_t seed = 1);

// Ticks `app` for `frames` frames of `dt` seconds.
void tick_frames(engine::App& app, int frames, double dt = 0.1);

}  // namespace testing_support
