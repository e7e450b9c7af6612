/*
 * Puts jobs on one Boost.Asio strand, at once or after a delay. A delayed job, its timer and its
 * cancellation all meet on that strand, through a flag shared by the wait and the handle.
 */
#include "server/transport/socketio/Strand.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <atomic>
#include <utility>

#include "server/transport/socketio/detail/StrandImpl.h"

namespace transport::socketio {

Strand::Strand(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

void Strand::post(std::function<void()> job) const {
  boost::asio::post(impl_->strand_, std::move(job));
}

TimerHandle Strand::post_after(std::chrono::milliseconds delay, std::function<void()> job) const {
  auto timer = std::make_shared<boost::asio::steady_timer>(impl_->strand_, delay);
  // The flag, read on the strand, is what makes a cancel that races the expiry win.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  // The wait owns its timer: without this capture the timer would be destroyed on return, which
  // cancels the wait.
  timer->async_wait([timer, cancelled, job = std::move(job)](const boost::system::error_code& ec) {
    if (!ec && !cancelled->load()) job();
  });
  return TimerHandle([impl = impl_, weak = std::weak_ptr(timer), cancelled] {
    cancelled->store(true);
    // Posted because a timer must not be touched from two threads at once.
    boost::asio::post(impl->strand_, [weak] {
      if (const auto t = weak.lock()) t->cancel();
    });
  });
}

bool Strand::running_in_this_thread() const { return impl_->strand_.running_in_this_thread(); }

}  // namespace transport::socketio
