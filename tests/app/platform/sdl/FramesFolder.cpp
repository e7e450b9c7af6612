/*
 * Reads the environment on each call; an unset or empty variable gives the compiled-in folder.
 */
#include "tests/app/platform/sdl/FramesFolder.h"

#include <cstdlib>

namespace sdl_test {

std::filesystem::path frames_folder() {
  const char* chosen = std::getenv("LUDO_SDL_FRAMES");
  return chosen != nullptr && *chosen != '\0' ? chosen : LUDO_SDL_FRAMES;
}

}  // namespace sdl_test
