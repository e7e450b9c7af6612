#pragma once
// The pawns of one seat in a list that keeps its order: the yard (pawns come back to its end)
// and the board (in the order the pawns left the yard).

#include <array>
#include <cstdint>

namespace rules::socket {

class PawnOrder {
 public:
  static constexpr int kCapacity = 4;

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int operator[](int i) const { return ids_[static_cast<std::size_t>(i)]; }
  const std::uint8_t* begin() const { return ids_.data(); }
  const std::uint8_t* end() const { return ids_.data() + count_; }

  // Both scan all four slots without early exits: the lists change at random as pawns come
  // and go, so a loop that stops early would be mispredicted.
  bool contains(int pawn) const {
    unsigned found = 0;
    for (int i = 0; i < kCapacity; ++i)
      found |= static_cast<unsigned>(i < count_) & static_cast<unsigned>(ids_[static_cast<std::size_t>(i)] == pawn);
    return found != 0;
  }

  // Appends a pawn; a full list or a pawn already listed is left as it is.
  void push(int pawn) {
    if (count_ == kCapacity || contains(pawn)) return;
    ids_[count_++] = static_cast<std::uint8_t>(pawn);
  }

  // Removes a pawn, keeping the others in order; an absent pawn changes nothing.
  void remove(int pawn) {
    std::array<std::uint8_t, kCapacity + 1> kept{};
    int count = 0;
    for (int i = 0; i < kCapacity; ++i) {
      const std::uint8_t id = ids_[static_cast<std::size_t>(i)];
      kept[static_cast<std::size_t>(count)] = id;
      count += static_cast<int>(i < count_) & static_cast<int>(id != pawn);
    }
    // Unused slots stay zero so equal lists compare equal.
    for (int i = 0; i < kCapacity; ++i)
      ids_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
          kept[static_cast<std::size_t>(i)] * static_cast<unsigned>(i < count));
    count_ = static_cast<std::uint8_t>(count);
  }

  bool operator==(const PawnOrder&) const = default;

 private:
  std::array<std::uint8_t, kCapacity> ids_{};
  std::uint8_t count_ = 0;
};

}  // namespace rules::socket
