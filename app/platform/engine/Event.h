#pragma once
// A list of handlers called in the order they were added: a button's click list, a toggle's
// change list, a tween's finished callback. A handler added with an owner is skipped once the
// owner is destroyed, so a handler of an object that no longer exists is never called.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;

// Liveness of an owner: expires when the owner is destroyed.
using Liveness = std::weak_ptr<const void>;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id add(Handler handler) { return add_entry({}, false, std::move(handler)); }
  Id add(Liveness owner, Handler handler) { return add_entry(std::move(owner), true, std::move(handler)); }

  void remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // Calls every live handler. Handlers may add or remove handlers; those take effect next call.
  void invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
      if (entry.owned && entry.owner.expired()) continue;  // destroyed by an earlier handler
      entry.handler(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Liveness owner;
    bool owned;
    Handler handler;
  };

  Id add_entry(Liveness owner, bool owned, Handler handler) {
    entries_.push_back({++last_id_, std::move(owner), owned, std::move(handler)});
    return last_id_;
  }

  std::vector<Entry> entries_;
  Id last_id_ = 0;
};

}  // namespace engine
