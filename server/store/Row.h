#pragma once
// One row of a query answer: its values with the column names, read by name or by index. The
// typed getters fail with a message naming the column, never with a default value.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "server/store/Value.h"

namespace store {

class Row {
 public:
  // `columns` is shared by every row of one answer; `values` has one entry per column.
  Row(std::shared_ptr<const std::vector<std::string>> columns, std::vector<Value> values);

  std::size_t size() const { return values_.size(); }
  const std::vector<std::string>& columns() const { return *columns_; }

  // The value of a column; an error when the index is out of range or no column has the name
  // (the first column of that name when several share it).
  ludo::Result<Value> value(std::size_t index) const;
  ludo::Result<Value> value(std::string_view column) const;

  // True only for an existing column holding NULL.
  bool is_null(std::size_t index) const;
  bool is_null(std::string_view column) const;

  // Typed reads: an error for a missing column, NULL, or another kind (see Value).
  ludo::Result<std::int64_t> int64(std::size_t index) const;
  ludo::Result<std::int64_t> int64(std::string_view column) const;
  ludo::Result<double> real(std::size_t index) const;
  ludo::Result<double> real(std::string_view column) const;
  ludo::Result<std::string> text(std::size_t index) const;
  ludo::Result<std::string> text(std::string_view column) const;
  ludo::Result<Blob> blob(std::size_t index) const;
  ludo::Result<Blob> blob(std::string_view column) const;

 private:
  ludo::Result<std::size_t> find(std::string_view column) const;
  ludo::Result<std::size_t> check(std::size_t index) const;
  template <class T, class Read>
  ludo::Result<T> read(ludo::Result<std::size_t> index, Read read_value) const;

  std::shared_ptr<const std::vector<std::string>> columns_;
  std::vector<Value> values_;
};

using Rows = std::vector<Row>;

}  // namespace store
