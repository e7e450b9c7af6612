/*
 * Sends form posts and picture downloads through the device's HTTP service and turns each response
 * into one call of `done`. A post takes the stored session token along, then sorts the response: a
 * transport failure is logged and reported without a body, while anything else is parsed and its
 * renewed token stored before `done` runs. An owner that has expired by then gets no call.
 */
#include "app/contest/accounts/BackendClient.h"

#include <fmt/format.h>

#include "app/contest/GameManager.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/App.h"
#include "protocol/contest/BackendRoutes.h"

namespace contest {

namespace {

// Status 0 stands for no response at all, so 0, 404 and 500 fail while 200 and 302 pass.
bool http_error(int status) { return status == 0 || status >= 400; }

std::string failure_text(int status) {
  return status == 0 ? "no answer from the backend" : fmt::format("HTTP status {}", status);
}

}  // namespace

void BackendClient::post(std::string_view route, Fields fields, engine::Liveness owner, Done done) {
  auto* http = app_.services().http.get();
  // Without a client `done` runs at once, inside this call, so callers must be ready for it before
  // they post.
  if (http == nullptr) {
    app_.log("Error downloading: this device has no HTTP client");
    BackendReply none;
    none.transport_failed = true;
    return done(none);
  }
  StoredAccount stored(app_.prefs());
  // The stored token replaces a session token field the caller may have set.
  if (const std::string token = stored.session_token(); !token.empty()) {
    fields[std::string(protocol::contest::field::session_token)] = token;
  }
  const std::string url = GameManager::Of(app_).BaseUrl + std::string(route);
  // The client is a light handle that may be gone by the answer: the answer holds the device.
  http->post_form(url, fields, [&app = app_, owner = std::move(owner), done = std::move(done)](const services::HttpResponse& response) {
    if (owner.expired()) return;
    BackendReply reply;
    reply.transport_failed = http_error(response.status);
    reply.http_status = response.status;
    if (reply.transport_failed) {
      app.log("Error downloading: " + failure_text(response.status));
      return done(reply);
    }
    reply.body = response.body;
    reply.answer = BackendAnswer::read(response.body);
    // Comes before `done`, so that a callback reading the stored token finds the renewed one.
    if (reply.answer) StoredAccount(app.prefs()).RenewSession(reply.answer->text(protocol::contest::answer::session_token));
    done(reply);
  });
}

void BackendClient::download_picture(const std::string& url, engine::Liveness owner, std::function<void(bool)> done) {
  auto* http = app_.services().http.get();
  if (http == nullptr) return done(false);
  http->get(url, [&app = app_, url, owner = std::move(owner), done = std::move(done)](const services::HttpResponse& response) {
    if (owner.expired()) return;
    // An empty body counts as a failure even with status 200, so no empty picture is stored.
    if (http_error(response.status) || response.body.empty()) {
      app.log("Error downloading: " + failure_text(response.status));
      return done(false);
    }
    done(app.downloaded_pictures().put(url, response.body));
  });
}

}  // namespace contest
