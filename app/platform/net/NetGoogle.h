#pragma once
// services::Google against the Google stand-in of `ludo-server auth`: signing in asks the stand-in
// for its chosen test identity; none chosen is the player cancelling. The ID token is the
// stand-in's one-use credential, which NetAuth redeems.

#include <string>

#include "app/platform/services/Google.h"
#include "app/platform/services/Http.h"

namespace net {

class NetGoogle final : public services::Google {
 public:
  NetGoogle(services::Http& http, std::string base_url) : http_(http), base_url_(std::move(base_url)) {}

  void sign_in(const services::GoogleSignInOptions& options,
               std::function<void(const services::GoogleSignIn&)> done) override;
  void sign_out() override {}

 private:
  services::Http& http_;
  std::string base_url_;
};

}  // namespace net
