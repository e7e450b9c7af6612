#pragma once
// The Facebook SDK: initialisation, login with read permissions, and the graph queries for the
// player's profile and friends. Answers run on the frame loop.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Result.h"

namespace services {

struct FacebookUser {
  std::string access_token;
  std::string user_id;
  std::string name;
  std::string picture_url;
  std::vector<std::string> permissions;  // granted
};

struct FacebookLogin {
  enum class Outcome { logged_in, cancelled, failed };
  Outcome outcome = Outcome::cancelled;
  FacebookUser user;  // logged_in only
  std::string error;  // failed only
};

// The player or one of the player's friends.
struct FacebookPerson {
  std::string id;
  std::string name;
  std::string picture_url;
};

class Facebook {
 public:
  virtual ~Facebook() = default;

  virtual bool is_initialised() const = 0;
  // Starts the SDK; `done` gets whether it is ready.
  virtual void initialise(std::function<void(bool ok)> done) = 0;
  // Shows the login; `done` gets the user, a cancellation or a failure.
  virtual void log_in(const std::vector<std::string>& permissions, std::function<void(const FacebookLogin&)> done) = 0;
  virtual void log_out() = 0;
  // The logged-in user (the current access token); none when logged out.
  virtual std::optional<FacebookUser> current_user() const = 0;
  // The player's id, name and picture (200 x 200), or the graph error text.
  virtual void fetch_profile(std::function<void(const ludo::Result<FacebookPerson>&)> done) = 0;
  // The player's invitable friends with pictures (100 x 100), or the graph error text.
  virtual void fetch_friends(std::function<void(const ludo::Result<std::vector<FacebookPerson>>&)> done) = 0;
};

}  // namespace services
