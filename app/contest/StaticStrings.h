#pragma once
// The contest line's texts and store address, fixed when the app is built. The store id can be
// set for a build (LUDO_STORE_ID); the texts are the app's own.

#include <string>

#ifndef LUDO_STORE_ID
#define LUDO_STORE_ID "com.zenpar.ludo"
#endif

namespace contest::StaticStrings {

inline constexpr const char* AndroidPackageName = LUDO_STORE_ID;
inline constexpr const char* facebookShareLinkTitle = "I'm playing  Ludo Zenpar!. Available on Android and iOS.";
inline constexpr const char* ShareScreenShotText =
    "I finished game in  Ludo Zenpar. It's my score :-) Join me and download  Ludo Zenpar:";

inline std::string StoreLink() { return std::string("https://play.google.com/store/apps/details?id=") + AndroidPackageName; }

}  // namespace contest::StaticStrings
