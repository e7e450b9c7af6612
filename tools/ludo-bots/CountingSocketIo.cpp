/*
 * Stands between the app and another Socket.IO client, passes each call on and adds to shared
 * counts on the way. Received events are counted as they go into the deliver function, sent ones
 * in emit, refusals by an extra handler per event name, and drops by comparing successive
 * is_connected answers. Both open and close reset that comparison, so a change the device asked
 * for is not taken for a drop.
 */
#include "tools/ludo-bots/CountingSocketIo.h"

#include "common/JsonRules.h"

namespace bots {

CountingSocketIo::CountingSocketIo(const services::SocketIoFactory& inner, services::Deliver deliver,
                                   std::shared_ptr<TrafficCounts> counts)
    : counts_(std::move(counts)) {
  // The job wrapper holds the counts themselves rather than this object, so it does not depend on
  // the object's lifetime.
  inner_ = inner([counts = counts_, deliver = std::move(deliver)](std::function<void()> job) {
    ++counts->received;
    deliver(std::move(job));
  });
}

services::SocketIoFactory CountingSocketIo::factory(services::SocketIoFactory inner,
                                                    std::shared_ptr<TrafficCounts> counts) {
  return [inner = std::move(inner), counts = std::move(counts)](services::Deliver deliver) {
    return std::make_unique<CountingSocketIo>(inner, std::move(deliver), counts);
  };
}

void CountingSocketIo::open(const std::string& url, const boost::json::object& auth) {
  wanted_ = true;
  // A reopen by the device is not a drop: the connection it replaces does not count.
  was_connected_ = false;
  replaced_session_ = inner_->session_id();
  inner_->open(url, auth);
}

void CountingSocketIo::close() {
  wanted_ = false;
  was_connected_ = false;
  inner_->close();
}

CountingSocketIo::HandlerId CountingSocketIo::on(const std::string& event, Handler handler) {
  // insert reports true only for a new event name, so a refusal counts once even with several
  // handlers. The watcher's id is not kept: it goes on counting after off() has removed the
  // caller's handlers.
  if (watched_.insert(event).second) {
    inner_->on(event, [counts = counts_](const std::string&, const boost::json::object& data) {
      if (ludo::json_rules::text(data, "result").value_or("") == "failure") ++counts->refusals;
    });
  }
  return inner_->on(event, std::move(handler));
}

void CountingSocketIo::off(const std::string& event, HandlerId id) { inner_->off(event, id); }

void CountingSocketIo::emit(const std::string& event, const boost::json::object& data) {
  ++counts_->sent;
  inner_->emit(event, data);
}

bool CountingSocketIo::is_connected() const {
  const bool connected = inner_->is_connected();
  if (connected && !replaced_session_.empty()) {
    // Right after open() the old connection may still answer. While its id is seen, was_connected_
    // stays false, so its end is no drop.
    if (inner_->session_id() == replaced_session_) return connected;
    replaced_session_.clear();
  }
  // Only the change counts: the answers true, false, false add one drop, since the first false
  // clears was_connected_.
  if (wanted_ && was_connected_ && !connected) ++counts_->drops;
  was_connected_ = connected;
  return connected;
}

std::string CountingSocketIo::session_id() const { return inner_->session_id(); }

}  // namespace bots
