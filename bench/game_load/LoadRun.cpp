/*
 * Lays rooms out over client threads, waits until their clients are seated, lets them play, and
 * reports throughput, latency and memory. The room list is fixed first, since the member count it
 * yields is what the seating wait aims for. Client threads write their own counters while this
 * thread takes snapshots of them; the measured window is the difference of two snapshots.
 * Latencies are not atomic, so they are merged after the threads have been stopped.
 */
#include "LoadRun.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "LoadThread.h"
#include "bench/load_common/SetupWait.h"

namespace game_load {

namespace {

using bench_load::Clock;
using bench_load::seconds_since;

// Room sizes taken in turn from the options until the connections are used up; a last room
// that would not fit takes the largest size that does.
std::vector<int> room_sizes(const LoadOptions& options) {
  // With sizes {2, 4} and 9 connections this gives 2, 4, 2: the next size, 4, exceeds the 1 left
  // and no size fits, so one connection stays unused. The sizes must not be empty, because their
  // count is the divisor that picks the next one.
  std::vector<int> rooms;
  int left = options.connections;
  for (std::size_t next = 0;; ++next) {
    int seats = options.seats[next % options.seats.size()];
    if (seats > left) {
      seats = 0;
      for (const int size : options.seats)
        if (size <= left && size > seats) seats = size;
    }
    // Zero means that no size fits what is left, which is what ends the otherwise endless loop.
    if (seats == 0) return rooms;
    rooms.push_back(seats);
    left -= seats;
  }
}

// Goes by thread order, not by time: the problem returned may not be the earliest of the run.
std::string first_problem(const std::vector<ThreadStats*>& stats) {
  for (const ThreadStats* t : stats)
    if (!t->first_problem.empty()) return t->first_problem;
  return "none";
}

}  // namespace

int run_load(const LoadOptions& options) {
  const auto url = net::WsUrl::parse(fmt::format("ws://{}:{}/socket.io/?EIO=4&transport=websocket", options.host, options.port));
  if (!url) {
    std::fprintf(stderr, "game_load: %s\n", url.error().c_str());
    return 1;
  }
  const std::vector<int> rooms = room_sizes(options);
  // Counted from the rooms, not taken from the options, because connections that fill no room are
  // never opened and waiting for them would not end.
  int members = 0;
  for (const int seats : rooms) members += seats;
  const char* kind = options.kind == ServerKind::game ? "game" : "relay";
  std::printf("game_load: %s server on port %u, %d clients in %zu rooms, a turn per room every %lld ms, %u threads\n",
              kind, options.port, members, rooms.size(), static_cast<long long>(options.turn_interval.count()),
              options.threads);

  // Both atomics are declared before the threads that refer to them, so on any return the threads
  // are stopped and destroyed first.
  std::atomic<bool> measuring{false};
  std::atomic<int> seated{0};
  std::vector<std::unique_ptr<LoadThread>> threads;
  std::vector<ThreadStats*> stats;
  for (unsigned t = 0; t < options.threads; ++t) {
    threads.push_back(std::make_unique<LoadThread>(options, *url, measuring, seated));
    // The counters live in the heap object behind the LoadThread, so this pointer stays valid
    // while the vector grows.
    stats.push_back(&threads.back()->stats());
  }
  // Rooms are dealt out in turn: with 3 threads, rooms 0, 3 and 6 go to the first. This must
  // happen before the threads start.
  for (std::size_t r = 0; r < rooms.size(); ++r) threads[r % threads.size()]->add_room(static_cast<int>(r), rooms[r]);

  // One refusal or lost connection on any thread is enough to give up the seating wait.
  const auto failing = [&stats] {
    const Totals now = Totals::of(stats);
    return now.closed + now.refused > 0;
  };
  const auto start = [&threads] {
    for (auto& thread : threads) thread->start();
  };
  const bench_load::Seating seating = bench_load::seat_clients(options, start, seated, members, failing);
  if (!seating.seated) {
    std::printf("game_load: only %d of %d clients were seated; first problem: %s\n", seated.load(), members,
                first_problem(stats).c_str());
    return 1;
  }

  // Passes the room count of the whole run, not of the thread, so that the starting points of
  // different threads' rooms interleave.
  for (auto& thread : threads) thread->play(static_cast<int>(rooms.size()));
  std::this_thread::sleep_for(options.warmup);
  measuring = true;
  const Totals before = Totals::of(stats);
  const auto window_start = Clock::now();
  std::this_thread::sleep_for(options.duration);
  const Totals window = Totals::of(stats) - before;
  // The sleep may last longer than asked, so the rates are divided by the time that really passed.
  const double window_seconds = seconds_since(window_start);
  measuring = false;
  // Stopping joins the thread, after which its latency vector can be read without a lock.
  for (auto& thread : threads) thread->stop();

  std::vector<std::uint32_t> latency;
  for (const ThreadStats* t : stats) latency.insert(latency.end(), t->latency_us.begin(), t->latency_us.end());
  const double p50 = quantile(latency, 0.50) / 1000.0;
  const double p99 = quantile(latency, 0.99) / 1000.0;
  const double p999 = quantile(latency, 0.999) / 1000.0;
  const double per_second = static_cast<double>(window.sent + window.received) / window_seconds;
  const double kib_per_client = seating.kib_per_client(members);
  // Covers the whole run, so a refusal during set-up or warm-up also shows in the report and in
  // the exit code.
  const Totals all = Totals::of(stats);

  std::printf("  set-up: %d clients signed in and seated in %.1f s\n", members, seating.seconds);
  std::printf("  messages: %.0f/s (sent %.0f/s, received %.0f/s); turns %.0f/s; games won %llu\n", per_second,
              static_cast<double>(window.sent) / window_seconds, static_cast<double>(window.received) / window_seconds,
              static_cast<double>(window.turns) / window_seconds, static_cast<unsigned long long>(window.games));
  std::printf("  roll to relay: p50 %.3f ms, p99 %.3f ms, p99.9 %.3f ms over %zu relays\n", p50, p99, p999,
              latency.size());
  seating.print_memory(kib_per_client);
  std::printf("  problems: %llu refused, %llu closed, %llu turns not where the rules say; first: %s\n",
              static_cast<unsigned long long>(all.refused), static_cast<unsigned long long>(all.closed),
              static_cast<unsigned long long>(all.turn_disagreements), first_problem(stats).c_str());
  std::printf("RESULT server=%s clients=%d msgs_per_s=%.0f turns_per_s=%.0f p50_ms=%.3f p99_ms=%.3f kib_per_conn=%.1f "
              "setup_s=%.1f refused=%llu closed=%llu\n",
              kind, members, per_second, static_cast<double>(window.turns) / window_seconds, p50, p99, kib_per_client,
              seating.seconds, static_cast<unsigned long long>(all.refused), static_cast<unsigned long long>(all.closed));
  return all.refused == 0 && all.closed == 0 ? 0 : 1;
}

}  // namespace game_load
