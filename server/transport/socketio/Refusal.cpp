/*
 * Maps each refused limit to its metrics label and to the JSON error response the client gets.
 * Both switches list the enum values without a default, so a compiler can warn when a new one is
 * not handled; the returns after them serve values outside the enum.
 */
#include "server/transport/socketio/Refusal.h"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

namespace transport::socketio {

std::string_view refusal_label(Refusal refusal) {
  switch (refusal) {
    case Refusal::server_full: return "server_full";
    case Refusal::address_connections: return "address_connections";
    case Refusal::address_handshakes: return "address_handshakes";
    case Refusal::address_sockets: return "address_sockets";
  }
  return "unknown";
}

HttpResponse refusal_response(Refusal refusal) {
  const auto answer = [](unsigned status, std::string_view message) {
    return HttpResponse{status, "application/json", boost::json::serialize(boost::json::object{{"error", message}})};
  };
  switch (refusal) {
    case Refusal::server_full:
      return answer(503, "too many connections");
    // Both limits give the client the same answer; only the metrics label tells them apart.
    case Refusal::address_connections:
    case Refusal::address_sockets:
      return answer(429, "too many connections from this address");
    // A rate recovers with time, so a retry hint makes sense here; the other limits need something
    // to close first.
    case Refusal::address_handshakes: {
      auto response = answer(429, "too many new connections from this address, try again shortly");
      response.headers.emplace_back("Retry-After", "1");
      return response;
    }
  }
  return answer(503, "refused");
}

}  // namespace transport::socketio
