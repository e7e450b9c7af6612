/*
 * Runs the layout audit on the app's current screen and then, when a folder is configured, saves a
 * 540 by 960 picture of it; the audit's failure is non-fatal, so a faulty screen is still drawn.
 */
#include "tests/app/scenes/contest/ScreenCheck.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/platform/engine/App.h"
#include "app/platform/sdl/FrameCapture.h"

namespace contest_screens {

void expect_clean(const engine::App& app, const layout_audit::PictureExists& pictures, const std::string& screen) {
  const auto findings = layout_audit::audit(app, pictures);
  EXPECT_TRUE(findings.empty()) << screen << ":\n" << fmt::format("{}", fmt::join(findings, "\n"));
  const char* folder = std::getenv("LUDO_SCREENS_OUT");
  // An empty value counts the same as an unset variable.
  if (folder == nullptr || *folder == '\0') return;
  std::string file = "contest " + screen;
  // "two seats" ends up as contest_two_seats.png.
  std::replace(file.begin(), file.end(), ' ', '_');
  const auto written = sdl::render_to_png(app, std::filesystem::path(folder) / (file + ".png"), 540, 960);
  EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.error());
}

}  // namespace contest_screens
