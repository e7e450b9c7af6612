#pragma once
// The one placeholder syntax of the store: numbered ?1, ?2, ... as SQLite spells them, rewritten to
// $1, $2, ... for PostgreSQL. Text inside quotes and comments is left alone, so '?1' in a literal is
// just text. Checking here rather than in each driver keeps both drivers refusing the same input.

#include <string>
#include <string_view>

#include "common/Result.h"
#include "server/store/Value.h"

namespace store {

class Placeholders {
 public:
  enum class Style { question, dollar };

  // `sql` with its placeholders in `style`. An error (naming the parameter) when the statement uses
  // a bare ?, ?0, $N, an index past params.size(), leaves a given parameter unused, or a parameter
  // cannot be stored the same way by both databases (a NaN double, text with a NUL byte).
  static ludo::Result<std::string> rewrite(std::string_view sql, const Params& params, Style style);
};

}  // namespace store
