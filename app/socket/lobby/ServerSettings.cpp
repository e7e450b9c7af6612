#include "app/socket/lobby/ServerSettings.h"

#include <fmt/format.h>

namespace offlineplay {

std::string ServerSettings::authority() const {
  // An IPv6 address goes in brackets, as a URL wants it.
  const bool ipv6 = host.find(':') != std::string::npos;
  return fmt::format("{}{}{}:{}", ipv6 ? "[" : "", host, ipv6 ? "]" : "", port);
}

std::string ServerSettings::url() const { return "ws://" + authority() + "/socket.io/?EIO=4&transport=websocket"; }

std::string ServerSettings::http_origin() const { return "http://" + authority(); }

}  // namespace offlineplay
