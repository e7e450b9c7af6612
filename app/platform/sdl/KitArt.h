#pragma once
// Pictures of the scenes' shared visual language: the secondary and round button faces, the
// outline of a chosen item, the toast's backing, a heap of coins and the white icons.

#include <string_view>

#include "app/platform/sdl/SdlHandles.h"

namespace sdl::art {

// "button_secondary", "button_icon", "outline_chosen", "toast", "coins" and the icons
// "icon_close", "icon_back", "icon_check", "icon_sound", "icon_music", "icon_vibration",
// "icon_bell", "icon_share", "icon_camera"; null for any other name.
SurfacePtr kit_picture(std::string_view name, float detail);

}  // namespace sdl::art
