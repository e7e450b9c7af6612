#include "app/socket/lobby/ServerSettings.h"

#include <fmt/format.h>

namespace offlineplay {

std::string ServerSettings::url() const {
  // An IPv6 address goes in brackets, as a URL wants it.
  const bool ipv6 = host.find(':') != std::string::npos;
  return fmt::format("ws://{}{}{}:{}/socket.io/?EIO=4&transport=websocket", ipv6 ? "[" : "", host,
                     ipv6 ? "]" : "", port);
}

}  // namespace offlineplay
