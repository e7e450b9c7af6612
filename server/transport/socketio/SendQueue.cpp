/*
 * A bounded frame queue that also decides who writes. The push that finds no write in flight
 * returns start_writer, and its caller must start the writer, which calls take() until it returns
 * false. One mutex guards the frames, their byte total and both flags, so the two sides cannot
 * disagree on whether a writer is running.
 */
#include "server/transport/socketio/SendQueue.h"

#include <utility>

namespace transport::socketio {

SendQueue::SendQueue(Limits limits) : limits_(limits) {}

SendQueue::Push SendQueue::push(std::string frame) {
  std::lock_guard lock(mutex_);
  return push_locked(std::move(frame), Where::back);
}

SendQueue::Push SendQueue::push_front(std::string frame) {
  std::lock_guard lock(mutex_);
  return push_locked(std::move(frame), Where::front);
}

SendQueue::Push SendQueue::replace_all(std::string frame) {
  std::lock_guard lock(mutex_);
  // A sealed queue keeps the frames its writer still has to take.
  if (!closed_) clear_locked();
  return push_locked(std::move(frame), Where::back);
}

SendQueue::Push SendQueue::push_locked(std::string frame, Where where) {
  if (closed_) return Push::closed;
  // Reaching a bound exactly is allowed: with max_frames 2, the third waiting frame overflows.
  // Frames already taken no longer count.
  if (frames_.size() + 1 > limits_.max_frames || bytes_ + frame.size() > limits_.max_bytes) {
    closed_ = true;
    clear_locked();
    return Push::overflow;
  }
  bytes_ += frame.size();
  if (where == Where::front) {
    frames_.push_front(std::move(frame));
  } else {
    frames_.push_back(std::move(frame));
  }
  if (writing_) return Push::queued;
  writing_ = true;
  return Push::start_writer;
}

bool SendQueue::take(std::vector<std::string>& out, std::size_t byte_budget) {
  std::lock_guard lock(mutex_);
  if (frames_.empty()) {
    // Cleared under the same lock that saw the queue empty, so a push arriving next starts a new
    // writer and its frame is not stranded.
    writing_ = false;
    return false;
  }
  std::size_t taken = 0;
  // The first frame goes out even if it exceeds the budget, or the writer would never get past it.
  // With budget 100 and frames of 60, 30 and 20 bytes, it takes 60 and 30.
  do {
    taken += frames_.front().size();
    bytes_ -= frames_.front().size();
    out.push_back(std::move(frames_.front()));
    frames_.pop_front();
  } while (!frames_.empty() && taken + frames_.front().size() <= byte_budget);
  return true;
}

void SendQueue::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  clear_locked();
}

void SendQueue::seal() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

void SendQueue::clear_locked() {
  frames_.clear();
  bytes_ = 0;
}

}  // namespace transport::socketio
