#pragma once
// One client thread of a load generator: an io_context that carries many connections, run on a
// thread of its own until stopped. Connections made on it must go before it does.

#include <functional>
#include <memory>

namespace boost::asio {
class io_context;
}

namespace bench_load {

class ClientThread {
 public:
  ClientThread();
  ~ClientThread();  // stop()s
  ClientThread(const ClientThread&) = delete;
  ClientThread& operator=(const ClientThread&) = delete;

  boost::asio::io_context& io();
  // Runs the io_context on the thread, `first` as its first job.
  void start(std::function<void()> first);
  void post(std::function<void()> job);
  // Stops the io_context and joins the thread; what was still queued is dropped.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench_load
