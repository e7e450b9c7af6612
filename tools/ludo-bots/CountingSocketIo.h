#pragma once
// A Socket.IO client that counts what passes through it: events sent, events received, the
// server's refusals (answers whose "result" is "failure") and dropped connections. The counts
// are read on the frame loop; received events are counted on the client's own thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/platform/services/SocketIo.h"

namespace bots {

struct TrafficCounts {
  std::atomic<std::uint64_t> sent{0};
  std::atomic<std::uint64_t> received{0};
  std::atomic<std::uint64_t> refusals{0};
  std::atomic<std::uint64_t> drops{0};
};

class CountingSocketIo final : public services::SocketIo {
 public:
  // Wraps the client `inner` makes; `counts` outlives it.
  CountingSocketIo(const services::SocketIoFactory& inner, services::Deliver deliver,
                   std::shared_ptr<TrafficCounts> counts);
  // A factory making counting clients over `inner`'s, all adding to `counts`.
  static services::SocketIoFactory factory(services::SocketIoFactory inner, std::shared_ptr<TrafficCounts> counts);

  void open(const std::string& url, const boost::json::object& auth) override;
  void close() override;
  HandlerId on(const std::string& event, Handler handler) override;
  void off(const std::string& event, HandlerId id) override;
  void emit(const std::string& event, const boost::json::object& data) override;
  // Also where a drop is noticed: the app asks every frame.
  bool is_connected() const override;
  std::string session_id() const override;

 private:
  std::shared_ptr<TrafficCounts> counts_;
  std::unique_ptr<services::SocketIo> inner_;
  // Events whose refusals are counted: each once, however many handlers it has.
  std::set<std::string> watched_;
  bool wanted_ = false;
  mutable bool was_connected_ = false;
  // The session an open() replaces, until the new one is up.
  mutable std::string replaced_session_;
};

}  // namespace bots
