#pragma once
// The app's HTTP client: services::Http over Boost.Beast on a background thread of its own, plain
// http:// only. Each request is one connection with a time-out; its answer is handed to `deliver`
// (the app passes its frame-loop queue), so callbacks run on the frame loop. Nothing of Asio
// shows here.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/platform/services/Http.h"

namespace net {

class HttpClient final : public services::Http {
 public:
  using Deliver = std::function<void(std::function<void()>)>;

  struct Options {
    std::chrono::milliseconds timeout{10'000};  // the whole request, connect to last byte
    std::size_t max_body_bytes = 8 * 1024 * 1024;
  };

  // `deliver` is called from the background thread and must be thread-safe.
  explicit HttpClient(Deliver deliver);
  HttpClient(Deliver deliver, Options options);
  // Stops the thread; answers not yet handed over are dropped, and ones handed over but not yet
  // run are skipped.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A URL that is not http://host[:port]/path answers status 0 at once (on the frame loop too).
  void get(const std::string& url, Callback done) override;
  // Posts the fields as application/x-www-form-urlencoded.
  void post_form(const std::string& url, const std::map<std::string, std::string>& fields, Callback done) override;

  // The form encoding of `fields` (what post_form sends).
  static std::string form_body(const std::map<std::string, std::string>& fields);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
