/*
 * Draws 15 random bytes from the kernel and spells them as a 20-character id, aborting the process
 * if the kernel fails.
 */
#include "server/transport/socketio/RandomId.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "common/Log.h"

namespace transport::socketio {

std::string random_id() {
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::array<unsigned char, 15> bytes{};
  std::size_t filled = 0;
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
  // continues from what is already filled.
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ludo::log_line("sio: the kernel gave no random bytes for a session id");
      std::abort();
    }
    filled += static_cast<std::size_t>(got);
  }
  // Base64url without padding: 15 bytes are exactly 20 characters.
  std::string id;
  id.reserve(20);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes become four 6-bit indexes, highest first: FF 00 01 gives 63, 48, 0, 1, which is
    // "_wAB".
    const unsigned triple = (unsigned{bytes[i]} << 16U) | (unsigned{bytes[i + 1]} << 8U) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) id += kAlphabet[(triple >> shift) & 0x3FU];
  }
  return id;
}

}  // namespace transport::socketio
