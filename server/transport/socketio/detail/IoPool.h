#pragma once
// The server's threads: one io_context per thread, handed out round-robin. A connection's
// handlers all run on its io_context's one thread, so that executor serialises them without a
// strand. Internal to the server library (includes Asio).

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace transport::socketio::detail {

class IoPool {
 public:
  explicit IoPool(unsigned threads);
  ~IoPool();
  IoPool(const IoPool&) = delete;
  IoPool& operator=(const IoPool&) = delete;

  // Starts one thread per io_context; jobs posted before run() start then.
  void run();
  // Lets the io_contexts go idle, stops them and joins the threads. Idempotent; never call it
  // from one of the pool's threads.
  void stop();

  boost::asio::io_context& next();
  boost::asio::io_context& first() { return *contexts_.front(); }

 private:
  using Guard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

  std::vector<std::unique_ptr<boost::asio::io_context>> contexts_;
  std::vector<Guard> guards_;
  std::vector<std::thread> threads_;
  std::atomic<std::size_t> next_{0};
};

}  // namespace transport::socketio::detail
