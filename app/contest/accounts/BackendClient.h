#pragma once
// The contest line's calls to its web backend: form posts to the base address followed by a
// route, every field text, the stored session token added to each, and a renewed token the answer
// hands out kept at once. Answers run on the frame loop and only while their owner lives.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/contest/accounts/BackendAnswer.h"
#include "app/platform/engine/Event.h"

namespace engine {
class App;
}

namespace contest {

struct BackendReply {
  bool transport_failed = false;  // no answer, or an HTTP error status (a refused session among them)
  int http_status = 0;
  std::string body;
  std::optional<BackendAnswer> answer;  // none for an empty or "null" body (or a transport failure)
};

class BackendClient {
 public:
  using Fields = std::map<std::string, std::string>;
  using Done = std::function<void(const BackendReply&)>;

  explicit BackendClient(engine::App& app) : app_(app) {}

  // Posts `fields` to `route` on the session's base address. A transport failure is logged as
  // "Error downloading: " with its reason. `done` is dropped when `owner` has expired.
  void post(std::string_view route, Fields fields, engine::Liveness owner, Done done);
  // Downloads the picture at `url` into the device's pictures under that address; `done` gets
  // whether it came.
  void download_picture(const std::string& url, engine::Liveness owner, std::function<void(bool)> done);

 private:
  engine::App& app_;
};

}  // namespace contest
