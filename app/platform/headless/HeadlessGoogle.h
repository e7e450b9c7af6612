#pragma once
// Google sign-in on a headless device: the test account when one is set, a cancellation otherwise.
// The ID token comes only when asked for. Answers come at once.

#include <optional>
#include <string>
#include <vector>

#include "app/platform/services/Google.h"

namespace headless {

class HeadlessGoogle : public services::Google {
 public:
  void sign_in(const services::GoogleSignInOptions& options,
               std::function<void(const services::GoogleSignIn&)> done) override;
  void sign_out() override { ++sign_outs; }

  // Settings a test may change.
  std::optional<services::GoogleAccount> account;  // who signs in; none: the player cancels
  std::string failure;                             // non-empty: sign-ins fail with this text
  int failure_status = 8;                          // status code of such a failure

  // Records.
  std::vector<services::GoogleSignInOptions> requests;
  int sign_outs = 0;
};

}  // namespace headless
