/*
 * Turns one HTTP request into one response. The path picks a health check, the metrics or the
 * front script, and the query string as a whole is the route name. A front-script POST is parsed
 * as a form, held against the field rules and given to the sign-in or profile routes. Its answer
 * is counted by route and outcome, then serialized to JSON.
 */
#include "server/backend/BackendHttp.h"

#include <boost/json/serialize.hpp>

#include "protocol/contest/BackendRoutes.h"
#include "server/backend/FieldRules.h"

namespace backend {

namespace {

namespace route_name = protocol::contest::route;
namespace answer = protocol::contest::answer;
using transport::socketio::HttpResponse;

constexpr const char* kText = "text/plain; charset=utf-8";

HttpResponse json(const Answer& answer) { return {answer.http_status, "application/json", boost::json::serialize(answer.body)}; }

RouteMetrics::Outcome outcome_of(const Answer& answer) {
  // The HTTP status is tested first, so a 5xx is a failure whatever its body says; a 401 or 404
  // from failure() falls through and counts as refused.
  if (answer.http_status >= 500) return RouteMetrics::Outcome::failed;
  const auto* status = answer.body.if_contains(answer::status);
  const bool succeeded = status != nullptr && status->is_string() && status->get_string() == answer::success;
  return succeeded ? RouteMetrics::Outcome::success : RouteMetrics::Outcome::refused;
}

}  // namespace

HttpResponse BackendHttp::handle(const transport::socketio::HttpRequest& request) {
  const auto question = request.target.find('?');
  // Without a '?' question is npos and substr keeps the whole target.
  const std::string_view path = std::string_view(request.target).substr(0, question);
  if (path == "/healthz" || path == "/metrics") {
    if (request.method != "GET") return {405, kText, "only GET\n"};
    if (path == "/metrics") return {200, "text/plain; version=0.0.4; charset=utf-8", parts_.transport_metrics() + metrics_.render()};
    if (!parts_.db.query("SELECT 1 AS one")) return {503, kText, "storage unavailable\n"};
    return {200, kText, "ok\n"};
  }
  if (path != protocol::contest::kFrontScript) return json(failure("not found", 404));
  // Nothing is split off at '&', so "api/user_data&x=1" names no route: it is answered 404 and
  // counted as "other".
  const std::string_view name =
      question == std::string::npos ? std::string_view() : std::string_view(request.target).substr(question + 1);
  const Answer answer = request.method == "POST" ? route(name, request) : failure("routes take form posts only", 405);
  metrics_.count(name, outcome_of(answer));
  return json(answer);
}

Answer BackendHttp::route(std::string_view name, const transport::socketio::HttpRequest& request) const {
  const auto form = auth::FormFields::parse(request.body);
  if (!form) return failure("the body is not a form: " + form.error(), 400);
  // Bounds are checked before a route runs, so the routes see only forms that passed them. The
  // refusal travels as 200 because the player should read it.
  if (const auto why = FieldRules::refusal(*form)) return failure(*why);
  // Read once, so checking a session and renewing it within one request use the same time.
  const auto now = parts_.clock();
  if (name == route_name::registration) return parts_.sign_in.registration(*form);
  if (name == route_name::login) return parts_.sign_in.login(*form, now);
  if (name == route_name::social_login) return parts_.sign_in.social_login(*form, now);
  if (name == route_name::user_data) return parts_.profiles.user_data(*form, now);
  if (name == route_name::user_by_id) return parts_.profiles.user_by_id(*form, now);
  return failure("no such route", 404);
}

}  // namespace backend
