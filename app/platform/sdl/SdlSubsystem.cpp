/*
 * Pairs a successful SDL_InitSubSystem with one SDL_QuitSubSystem; a failed start releases
 * nothing.
 */
#include "app/platform/sdl/SdlSubsystem.h"

namespace sdl {

SdlSubsystem::SdlSubsystem(Uint32 flags) : flags_(flags) {
  ok_ = SDL_InitSubSystem(flags_) == 0;
  if (!ok_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
  if (ok_) SDL_QuitSubSystem(flags_);
}

}  // namespace sdl
