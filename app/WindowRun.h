#pragma once
// One device in a desktop window: the scene drawn on real time, mouse and keys as touch and the
// back key, sound through the sound card.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "app/NetworkServices.h"

namespace app {

struct WindowRunOptions {
  std::string scene = "SplashScene";  // the start: the splash, the login, then the menu
  std::string data_folder = "data/device";
  std::uint64_t seed = 0;
  double seconds = 0;                  // close after this much real time; 0 waits for the player
  std::filesystem::path pictures;      // PNG files that replace pictures of the same name
  std::filesystem::path sounds;        // WAV files that replace sounds of the same name
  std::filesystem::path screenshot;    // a PNG of the last frame, written on closing
  bool software = false;               // the software renderer (the same pixels everywhere)
  bool show_fps = false;               // the frame rate overlay from the start
  std::pair<int, int> size{0, 0};      // the window's starting size; 0 x 0 fits the display
  ServerAddress server;                // the game server and sign-in service to reach
};

// Whether this machine can show a window (a display, or SDL's offscreen driver).
bool window_available();

// Returns the process exit code: 0 after a normal close, 1 when no window opens or the
// screenshot cannot be written, 2 for an unknown scene.
int run_window(const WindowRunOptions& options);

}  // namespace app
