#pragma once
// The backend's HTTP surface as a plain function of the request: form posts to the front script
// `/admin/index.php?<route>` answered with JSON, and GET /healthz (the storage answers) and
// /metrics (Prometheus text).

#include <cstdint>
#include <functional>
#include <string>

#include "server/backend/ProfileRoutes.h"
#include "server/backend/RouteMetrics.h"
#include "server/backend/SignInRoutes.h"
#include "server/store/Database.h"
#include "server/transport/socketio/HttpMessage.h"

namespace backend {

struct HttpParts {
  store::Database& db;
  const SignInRoutes& sign_in;
  const ProfileRoutes& profiles;
  std::function<std::int64_t()> clock;
  std::function<std::string()> transport_metrics;
};

class BackendHttp {
 public:
  explicit BackendHttp(HttpParts parts) : parts_(std::move(parts)) {}

  // Never throws; an unknown path is 404, another method than the route's 405, a body that is
  // not a form 400, and every answer on the front script is JSON.
  transport::socketio::HttpResponse handle(const transport::socketio::HttpRequest& request);

 private:
  Answer route(std::string_view name, const transport::socketio::HttpRequest& request) const;

  HttpParts parts_;
  RouteMetrics metrics_;
};

}  // namespace backend
