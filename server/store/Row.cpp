/*
 * Gives access to the values of one answer row by position or by column name. Each getter first
 * resolves its column through check or find, and read then applies the wanted conversion. Both
 * kinds of failure, a missing column and an unsuitable value, thus come back as errors through one
 * path.
 */
#include "server/store/Row.h"

#include <fmt/format.h>

#include <utility>

namespace store {

Row::Row(std::shared_ptr<const std::vector<std::string>> columns, std::vector<Value> values)
    : columns_(std::move(columns)), values_(std::move(values)) {}

// The match is exact and case-sensitive, so "Id" does not find "id". The scan goes from the left
// on each call.
ludo::Result<std::size_t> Row::find(std::string_view column) const {
  for (std::size_t i = 0; i < columns_->size(); ++i) {
    if ((*columns_)[i] == column) return i;
  }
  return ludo::error(fmt::format("no column \"{}\" in the answer", column));
}

ludo::Result<std::size_t> Row::check(std::size_t index) const {
  if (index < values_.size()) return index;
  return ludo::error(fmt::format("column index {} is out of range ({} columns)", index, values_.size()));
}

// A failed lookup is passed on as it is. A failed conversion keeps its error kind and gets the
// column name put in front of its message. Naming the column by the same index relies on there
// being one value per column.
template <class T, class Read>
ludo::Result<T> Row::read(ludo::Result<std::size_t> index, Read read_value) const {
  if (!index) return index.failure();
  ludo::Result<T> got = read_value(values_[*index]);
  if (!got) return ludo::error(got.error_kind(), fmt::format("column \"{}\" {}", (*columns_)[*index], got.error()));
  return got;
}

// No conversion takes place, so a NULL is returned as a value and not as an error.
ludo::Result<Value> Row::value(std::size_t index) const {
  return read<Value>(check(index), [](const Value& v) { return v; });
}
ludo::Result<Value> Row::value(std::string_view column) const {
  return read<Value>(find(column), [](const Value& v) { return v; });
}

// False also covers an index out of range, so it does not prove that a value is there.
bool Row::is_null(std::size_t index) const { return index < values_.size() && values_[index].is_null(); }
bool Row::is_null(std::string_view column) const {
  const auto index = find(column);
  return index && values_[*index].is_null();
}

ludo::Result<std::int64_t> Row::int64(std::size_t index) const {
  return read<std::int64_t>(check(index), [](const Value& v) { return v.as_int64(); });
}
ludo::Result<std::int64_t> Row::int64(std::string_view column) const {
  return read<std::int64_t>(find(column), [](const Value& v) { return v.as_int64(); });
}
ludo::Result<double> Row::real(std::size_t index) const {
  return read<double>(check(index), [](const Value& v) { return v.as_double(); });
}
ludo::Result<double> Row::real(std::string_view column) const {
  return read<double>(find(column), [](const Value& v) { return v.as_double(); });
}
ludo::Result<std::string> Row::text(std::size_t index) const {
  return read<std::string>(check(index), [](const Value& v) { return v.as_text(); });
}
ludo::Result<std::string> Row::text(std::string_view column) const {
  return read<std::string>(find(column), [](const Value& v) { return v.as_text(); });
}
ludo::Result<Blob> Row::blob(std::size_t index) const {
  return read<Blob>(check(index), [](const Value& v) { return v.as_blob(); });
}
ludo::Result<Blob> Row::blob(std::string_view column) const {
  return read<Blob>(find(column), [](const Value& v) { return v.as_blob(); });
}

}  // namespace store
