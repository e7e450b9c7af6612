#pragma once
// services::Facebook against the Facebook stand-in of `ludo-server auth`: a login takes the
// stand-in's chosen test identity (none chosen is the player cancelling) and its one-use
// credential as the access token, which NetAuth redeems. The graph answers from that login; the
// stand-in knows no friends.

#include <optional>
#include <string>

#include "app/platform/services/Facebook.h"
#include "app/platform/services/Http.h"

namespace net {

class NetFacebook final : public services::Facebook {
 public:
  NetFacebook(services::Http& http, std::string base_url) : http_(http), base_url_(std::move(base_url)) {}

  bool is_initialised() const override { return initialised_; }
  void initialise(std::function<void(bool ok)> done) override;
  void log_in(const std::vector<std::string>& permissions,
              std::function<void(const services::FacebookLogin&)> done) override;
  void log_out() override { user_.reset(); }
  std::optional<services::FacebookUser> current_user() const override { return user_; }
  void fetch_profile(std::function<void(const ludo::Result<services::FacebookPerson>&)> done) override;
  void fetch_friends(std::function<void(const ludo::Result<std::vector<services::FacebookPerson>>&)> done) override;

 private:
  services::Http& http_;
  std::string base_url_;
  bool initialised_ = false;
  std::optional<services::FacebookUser> user_;
};

}  // namespace net
