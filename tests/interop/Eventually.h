#pragma once
// Polls `condition` every few milliseconds until it holds or `timeout` passes; the result of the
// last look. For waits on state that other threads change.

#include <chrono>
#include <thread>

namespace interop {

template <class Condition>
bool eventually(Condition&& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace interop
