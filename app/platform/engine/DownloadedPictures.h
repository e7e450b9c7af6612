#pragma once
// The pictures this device downloaded, by name (their address): the bytes as they came, for a
// renderer to decode. Bounded by a count and a byte budget, dropping the oldest first, so a
// stream of addresses from outside cannot grow it without end.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class DownloadedPictures {
 public:
  struct Limits {
    std::size_t max_count = 64;
    std::size_t max_bytes = 16u << 20;
  };

  struct Picture {
    std::string name;
    std::string bytes;
    // Changes whenever the bytes under this name change; never 0.
    std::uint64_t version = 0;
  };

  DownloadedPictures() = default;
  explicit DownloadedPictures(Limits limits) : limits_(limits) {}

  // Keeps `bytes` under `name` as the newest picture, replacing what the name held (equal bytes
  // keep their version), then drops the oldest until the limits hold. Empty bytes, or more than
  // the whole budget, are refused (false, logged) and the store stays as it was.
  bool put(const std::string& name, std::string bytes);

  // The picture under `name`; null when there is none. Valid until the next put().
  const Picture* find(std::string_view name) const;

  // Changes with every put() that changed something: a reader that saw this value has seen
  // every version the store holds.
  std::uint64_t generation() const { return generation_; }

  std::size_t count() const { return order_.size(); }
  std::size_t bytes() const { return bytes_; }
  const Limits& limits() const { return limits_; }

 private:
  using Order = std::list<Picture>;  // oldest first
  void drop_oldest();

  Limits limits_;
  Order order_;
  std::unordered_map<std::string_view, Order::iterator> index_;  // keys view the names in order_
  std::size_t bytes_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
