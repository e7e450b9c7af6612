#pragma once
// The small HTML page of a provider stand-in: who signs in now, and a form to choose another
// test identity. Every text from outside is escaped.

#include <optional>
#include <string>

#include "server/auth/SocialStandIn.h"

namespace auth {

// The page of `provider` with `current` (or none) and `notice` above the form (may be empty).
std::string stand_in_page(const std::string& provider, const std::optional<TestIdentity>& current,
                          const std::string& notice);

// `text` with &, <, >, " and ' escaped for HTML.
std::string html_escaped(const std::string& text);

}  // namespace auth
