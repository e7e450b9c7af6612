#pragma once

#include <filesystem>

namespace sdl_test {

// Where the test frames go: the folder LUDO_SDL_FRAMES names, or frames/ in the test's build folder.
std::filesystem::path frames_folder();

}  // namespace sdl_test
