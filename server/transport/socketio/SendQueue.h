#pragma once
// The outgoing frames of one connection: filled from any thread, emptied by the one writer on
// the connection's strand, with one write in flight. Bounded by frame count and bytes; the push
// that would pass a bound closes the queue instead, so a slow client never grows memory.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace transport::socketio {

class SendQueue {
 public:
  struct Limits {
    std::size_t max_frames = 1024;
    std::size_t max_bytes = 8 * 1024 * 1024;
  };

  enum class Push {
    queued,        // a write is in flight; the writer will take it
    start_writer,  // queued, and the caller must start the writer (no write was in flight)
    overflow,      // a bound was passed: the queue is now closed and empty; close the connection
    closed,        // the queue was already closed; nothing was queued
  };

  explicit SendQueue(Limits limits);

  // Queues `frame` behind the others. Thread-safe.
  Push push(std::string frame);
  // Queues `frame` ahead of the others (still behind the write in flight). Thread-safe.
  Push push_front(std::string frame);
  // Drops what is queued and queues `frame` alone. Thread-safe.
  Push replace_all(std::string frame);

  // For the writer: moves the frames to write next into `out`, oldest first, as many as fit in
  // `byte_budget` but at least one. False when there was none, which also ends the write in
  // flight (the next push returns start_writer again).
  bool take(std::vector<std::string>& out, std::size_t byte_budget);

  // Drops what is queued; later pushes return closed. Thread-safe.
  void close();
  // Keeps what is queued for the writer; later pushes return closed. Thread-safe.
  void seal();

 private:
  enum class Where { back, front };
  Push push_locked(std::string frame, Where where);
  void clear_locked();

  const Limits limits_;
  std::mutex mutex_;
  std::deque<std::string> frames_;
  std::size_t bytes_ = 0;
  bool writing_ = false;
  bool closed_ = false;
};

}  // namespace transport::socketio
