#pragma once
// SIGINT and SIGTERM as a clean stop: blocked in every thread (block() runs before any thread
// starts, so the server threads inherit the mask) and taken by one wait in main.

namespace ludo_server {

class StopSignal {
 public:
  static void block();
  // Waits for SIGINT or SIGTERM and returns its number.
  static int wait();
};

}  // namespace ludo_server
