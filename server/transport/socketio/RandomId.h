#pragma once
// Session ids: 20 URL-safe characters (120 bits) from the kernel's cryptographic generator, so
// an id cannot be guessed from the ones seen before.

#include <string>

namespace transport::socketio {

// A fresh id. Falls back to nothing weaker: if the kernel cannot give random bytes the process
// aborts, since handing out guessable ids would be worse.
std::string random_id();

}  // namespace transport::socketio
