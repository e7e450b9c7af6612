#pragma once
// Facebook on a headless device: a login gives the test identity when one is set and is cancelled
// otherwise; the graph answers with the identity and the friends a test sets. Answers come at once.

#include <optional>
#include <string>
#include <vector>

#include "app/platform/services/Facebook.h"

namespace headless {

class HeadlessFacebook : public services::Facebook {
 public:
  bool is_initialised() const override { return initialised; }
  void initialise(std::function<void(bool ok)> done) override;
  void log_in(const std::vector<std::string>& permissions,
              std::function<void(const services::FacebookLogin&)> done) override;
  void log_out() override;
  std::optional<services::FacebookUser> current_user() const override { return logged_in_; }
  void fetch_profile(std::function<void(const ludo::Result<services::FacebookPerson>&)> done) override;
  void fetch_friends(std::function<void(const ludo::Result<std::vector<services::FacebookPerson>>&)> done) override;

  // Settings a test may change.
  std::optional<services::FacebookUser> identity;  // who logs in; none: the player cancels
  std::string login_failure;                       // non-empty: logins fail with this text
  std::string graph_failure;                       // non-empty: graph queries fail with this text
  std::vector<services::FacebookPerson> friends;
  bool initialise_succeeds = true;

  // Records.
  bool initialised = false;
  std::vector<std::vector<std::string>> login_permissions;  // one entry per log_in
  int logouts = 0;
  int profile_queries = 0;
  int friend_queries = 0;

 private:
  std::optional<services::FacebookUser> logged_in_;
};

}  // namespace headless
