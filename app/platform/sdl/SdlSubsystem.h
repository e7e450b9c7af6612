#pragma once
// Holds SDL subsystems started for as long as it lives; SDL counts the holders, so a window, a
// probe and the sound can each hold video or audio without stopping the others' use.

#include <SDL.h>

#include <string>

namespace sdl {

class SdlSubsystem {
 public:
  // Starts `flags` (SDL_INIT_VIDEO, ...); ok() tells whether that worked.
  explicit SdlSubsystem(Uint32 flags);
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  ~SdlSubsystem();

  bool ok() const { return ok_; }
  // SDL's reason when it did not start.
  const std::string& error() const { return error_; }

 private:
  Uint32 flags_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace sdl
