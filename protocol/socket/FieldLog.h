#pragma once
// Which fields of a record a read has filled, by their place inside the record. Places are kept
// relative to the record, so the log stays true when the record is copied or moved.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace protocol::socket {

class FieldLog {
 public:
  // Notes `field` (of `size` bytes) as filled when it lies inside `record`; anything outside it
  // (an element of a list the record holds) is not a field of the record and is not noted.
  void note(const void* record, std::size_t record_size, const void* field, std::size_t size) {
    const auto offset = place(record, field);
    if (offset >= 0 && static_cast<std::size_t>(offset) + size <= record_size) {
      filled_.emplace_back(offset, size);
    }
  }

  // The size takes part so that a nested record and its first field, which share a place, are
  // told apart.
  bool has(const void* record, const void* field, std::size_t size) const {
    const std::pair<std::ptrdiff_t, std::size_t> wanted{place(record, field), size};
    for (const auto& entry : filled_) {
      if (entry == wanted) return true;
    }
    return false;
  }

 private:
  static std::ptrdiff_t place(const void* record, const void* field) {
    return static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(field) -
                                       reinterpret_cast<std::uintptr_t>(record));
  }

  std::vector<std::pair<std::ptrdiff_t, std::size_t>> filled_;
};

}  // namespace protocol::socket
