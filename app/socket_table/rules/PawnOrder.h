#pragma once
// The pawns of one seat in a list that keeps its order: the yard (pawns come back to its end)
// and the board (in the order the pawns left the yard).

#include <array>
#include <cstdint>

namespace offlineplay::rules {

class PawnOrder {
 public:
  static constexpr int kCapacity = 4;

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int operator[](int i) const { return ids_[static_cast<std::size_t>(i)]; }
  const std::uint8_t* begin() const { return ids_.data(); }
  const std::uint8_t* end() const { return ids_.data() + count_; }

  bool contains(int pawn) const {
    for (const auto id : *this)
      if (id == pawn) return true;
    return false;
  }

  // Appends a pawn; a full list or a pawn already listed is left as it is.
  void push(int pawn) {
    if (count_ == kCapacity || contains(pawn)) return;
    ids_[count_++] = static_cast<std::uint8_t>(pawn);
  }

  // Removes a pawn, keeping the others in order; an absent pawn changes nothing.
  void remove(int pawn) {
    int at = 0;
    while (at < count_ && ids_[static_cast<std::size_t>(at)] != pawn) ++at;
    if (at == count_) return;
    for (int i = at; i + 1 < count_; ++i)
      ids_[static_cast<std::size_t>(i)] = ids_[static_cast<std::size_t>(i + 1)];
    ids_[--count_] = 0;  // unused slots stay zero so equal lists compare equal
  }

  bool operator==(const PawnOrder&) const = default;

 private:
  std::array<std::uint8_t, kCapacity> ids_{};
  std::uint8_t count_ = 0;
};

}  // namespace offlineplay::rules
