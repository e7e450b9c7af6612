#pragma once
// Which user names an account may take, by sign-in route, and the names guests are given.

#include <optional>
#include <string>
#include <string_view>

namespace socket_game {

class AccountNames {
 public:
  // Why a sign-up through `route` cannot ask for `name`, or nothing when it can: the one rule
  // of both registration and the name check, which is told no route and so judges as for a
  // guest. A name is 1 to 40 bytes of UTF-8 without control characters, text direction
  // controls, invisible characters or surrounding blanks (refused, not stripped: the name the
  // player typed is never quietly changed into another); a guest may
  // also ask for none (the server names every guest); "phone" names are the number, "+" and 6 to
  // 15 digits.
  static std::optional<std::string> refusal(std::string_view name, std::string_view route = {});

  // True for the routes a client may name: "" (guest), "google", "facebook", "phone".
  static bool known_route(std::string_view route);

  // A fresh guest name: "Guest" and six random digits.
  static std::string guest_name();
};

}  // namespace socket_game
