#pragma once
// The static single instances of one app (GameManager::Instance and the like), by type.

#include <typeindex>
#include <unordered_map>

namespace engine {

class Instances {
 public:
  template <class T>
  T* get() const {
    auto it = slots_.find(typeid(T));
    return it == slots_.end() ? nullptr : static_cast<T*>(it->second);
  }

  template <class T>
  void set(T* instance) {
    if (instance == nullptr) {
      slots_.erase(typeid(T));
    } else {
      slots_[typeid(T)] = instance;
    }
  }

  // Clears the slot only if it still holds `instance` (a later object may have taken it).
  template <class T>
  void clear_if(T* instance) {
    if (get<T>() == instance) slots_.erase(typeid(T));
  }

 private:
  std::unordered_map<std::type_index, void*> slots_;
};

}  // namespace engine
