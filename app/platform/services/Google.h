#pragma once
// Google sign-in on the phone. The answer runs on the frame loop.

#include <functional>
#include <string>

namespace services {

struct GoogleSignInOptions {
  std::string web_client_id;
  bool request_email = true;
  bool request_id_token = true;
  bool silent = false;  // no screens: only an account signed in before
  bool games = false;   // the games sign-in, which brings no ID token
};

struct GoogleAccount {
  std::string user_id;
  std::string display_name;
  std::string email;
  std::string picture_url;
  std::string id_token;  // empty unless requested
  std::string access_token;
};

struct GoogleSignIn {
  enum class Outcome { signed_in, cancelled, failed };
  Outcome outcome = Outcome::cancelled;
  GoogleAccount account;  // signed_in only
  int status_code = 0;    // failed only
  std::string error;      // failed only
};

class Google {
 public:
  virtual ~Google() = default;
  // Signs in; `done` gets the account, a cancellation or a failure with its status code.
  virtual void sign_in(const GoogleSignInOptions& options, std::function<void(const GoogleSignIn&)> done) = 0;
  virtual void sign_out() = 0;
};

}  // namespace services
