#pragma once
// Why the room model refused a request. A refused request changes nothing; the caller answers
// the requester with the reason and the message.

#include <string>
#include <string_view>

#include "common/Result.h"

namespace rooms {

enum class Reason {
  invalid,         // an argument out of its bounds: name, size, time-to-live, code, key
  name_taken,      // a room of that name exists
  not_found,       // no room of that name, or no place in it to rejoin
  full,            // every place of the room is held (inactive members keep theirs)
  closed,          // the room takes no new members
  already_member,  // the user is active in a room already (this one or another)
  no_match,        // no open, visible room with free places holds the expected properties
  not_in_room,     // the request needs the user to be active in a room
  too_large,       // event content or room properties past their encoded size
  cache_full,      // the room's event cache holds its most events or bytes
  rate_limited,    // the member sent more events than its budget allows
  too_many_rooms,  // the directory holds its most rooms
};

struct Failure {
  Reason reason = Reason::invalid;
  std::string message;
};

// A value, or the Failure that refused it.
template <class T>
using Result = ludo::Result<T, Failure>;

// The reason as a short lower-case word, for logs and answers ("full", "rate_limited").
std::string_view reason_name(Reason reason);

}  // namespace rooms
