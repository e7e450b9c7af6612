#include "rooms/Failure.h"

namespace rooms {

std::string_view reason_name(Reason reason) {
  switch (reason) {
    case Reason::invalid:
      return "invalid";
    case Reason::name_taken:
      return "name_taken";
    case Reason::not_found:
      return "not_found";
    case Reason::full:
      return "full";
    case Reason::closed:
      return "closed";
    case Reason::already_member:
      return "already_member";
    case Reason::no_match:
      return "no_match";
    case Reason::not_in_room:
      return "not_in_room";
    case Reason::too_large:
      return "too_large";
    case Reason::cache_full:
      return "cache_full";
    case Reason::rate_limited:
      return "rate_limited";
    case Reason::too_many_rooms:
      return "too_many_rooms";
  }
  return "unknown";
}

}  // namespace rooms
