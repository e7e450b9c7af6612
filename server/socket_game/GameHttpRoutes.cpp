/*
 * Answers plain HTTP requests by path: a health probe that queries the database, a metrics text
 * fetched from a callback, and photo files read from disk. handle() settles unknown paths and
 * wrong methods first, then leaves photo names to photo().
 */
#include "server/socket_game/GameHttpRoutes.h"

#include <utility>

#include "common/Files.h"

namespace socket_game {

namespace {

constexpr std::string_view kPhotos = "/photos/";

}  // namespace

GameHttpRoutes::GameHttpRoutes(store::Database& db, const PhotoStore& photos, std::function<std::string()> metrics)
    : db_(db), photos_(photos), metrics_(std::move(metrics)) {}

transport::socketio::HttpResponse GameHttpRoutes::handle(const transport::socketio::HttpRequest& request) const {
  // Cuts off the query: in "/healthz?x=1" the '?' is at 8, which leaves "/healthz". Without a '?'
  // find() gives npos and the whole target stays.
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  // Tested before the method, so a POST to an unknown path gets 404, not 405.
  const bool known = path == "/healthz" || path == "/metrics" || path.starts_with(kPhotos);
  if (!known) return {404, "text/plain; charset=utf-8", "not found\n"};
  if (request.method != "GET") return {405, "text/plain; charset=utf-8", "only GET\n"};
  if (path == "/healthz") {
    if (!db_.query("SELECT 1 AS one")) return {503, "text/plain; charset=utf-8", "storage unavailable\n"};
    return {200, "text/plain; charset=utf-8", "ok\n"};
  }
  if (path == "/metrics") return {200, "text/plain; version=0.0.4; charset=utf-8", metrics_()};
  return photo(path.substr(kPhotos.size()));
}

transport::socketio::HttpResponse GameHttpRoutes::photo(std::string_view name) const {
  const auto path = photos_.path_of(name);
  // A name without a path and a file that cannot be read end in the same 404.
  const auto bytes = path ? ludo::read_file(*path) : std::nullopt;
  if (!bytes) return {404, "text/plain; charset=utf-8", "not found\n"};
  // Served as exactly the picture type it was checked to be, never sniffed into anything else.
  return {200, std::string(PhotoStore::content_type(name)), *bytes, {{"X-Content-Type-Options", "nosniff"}}};
}

}  // namespace socket_game
