#pragma once
// One background network thread that several SocketIoClients can share: a process that runs
// hundreds of devices need not start a thread per connection. Each client's work stays on this
// one thread, so nothing of a client needs a lock against itself. Nothing of Asio shows here.

#include <memory>

namespace boost::asio {
class io_context;
}

namespace net {

class IoThread {
 public:
  IoThread();
  // Lets the clients' last work (their closes) finish for about a second, then stops and joins.
  // Destroy it after every client that uses it.
  ~IoThread();
  IoThread(const IoThread&) = delete;
  IoThread& operator=(const IoThread&) = delete;

  // Internal to ludo_net: the context the thread runs.
  boost::asio::io_context& context();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
