#pragma once
// An HTTP client: GET, form POST and picture downloads. Answers arrive on the frame loop.

#include <functional>
#include <map>
#include <string>

namespace services {

struct HttpResponse {
  int status = 0;  // 0 when no answer came (no network, refused, timed out)
  std::string body;
};

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  virtual ~Http() = default;
  virtual void get(const std::string& url, Callback done) = 0;
  virtual void post_form(const std::string& url, const std::map<std::string, std::string>& fields, Callback done) = 0;
};

}  // namespace services
