/*
 * Runs the load from the calling thread while the client threads carry the connections. Rooms are
 * dealt out before the threads start, events begin only once every member is seated, and
 * throughput is the difference between two snapshots of counters that are never reset. The
 * `measuring` and `seated` atomics are shared with the client threads. Latencies are merged only
 * after those threads have been stopped.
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
#include "server/auth/SigningKeys.h"

namespace rooms_load {

namespace {

using bench_load::Clock;
using bench_load::seconds_since;

// Picks by thread order, not by time: a later problem on thread 0 hides an earlier one on thread
// 1.
std::string first_problem(const std::vector<ThreadStats*>& stats) {
  for (const ThreadStats* t : stats)
    if (!t->first_problem.empty()) return t->first_problem;
  return "none";
}

}  // namespace

int run_load(const LoadOptions& options) {
  auto keys = auth::SigningKeys::load_or_create(options.key_dir);
  if (!keys) {
    std::fprintf(stderr, "rooms_load: %s\n", keys.error().c_str());
    return 1;
  }
  if (options.make_key_only) {
    auto published = keys->publish(options.key_dir);
    if (!published) std::fprintf(stderr, "rooms_load: %s\n", published.error().c_str());
    return published ? 0 : 1;
  }
  // Integer division drops members who would not fill a room: 1000 members in rooms of 6 make 166
  // rooms and 996 members.
  const int rooms = options.members / options.room_size;
  const int members = rooms * options.room_size;
  std::printf("rooms_load: room service on port %u, %d members in %d rooms of %d, an event per member every %lld ms, "
              "%u threads\n",
              options.port, members, rooms, options.room_size, static_cast<long long>(options.interval.count()),
              options.threads);

  // Both atomics are declared before `threads`, because the client threads hold references to them
  // and must be destroyed first, on the early return too.
  std::atomic<bool> measuring{false};
  std::atomic<int> seated{0};
  std::vector<std::unique_ptr<LoadThread>> threads;
  std::vector<ThreadStats*> stats;
  for (unsigned t = 0; t < options.threads; ++t) {
    threads.push_back(std::make_unique<LoadThread>(options, keys->secret, measuring, seated));
    // The pointer stays valid as `threads` grows, since the vector moves only the unique_ptrs.
    stats.push_back(&threads.back()->stats());
  }
  // Round-robin: with 4 threads and rooms of 6, room 5 goes to thread 1 and its first member is
  // number 30.
  for (int r = 0; r < rooms; ++r)
    threads[static_cast<std::size_t>(r) % threads.size()]->add_room(r, options.room_size, r * options.room_size);

  const auto failing = [&stats] {
    const Totals now = Totals::of(stats);
    return now.closed + now.refused > 0;
  };
  const auto start = [&threads] {
    for (auto& thread : threads) thread->start();
  };
  const bench_load::Seating seating = bench_load::seat_clients(options, start, seated, members, failing);
  if (!seating.seated) {
    std::printf("rooms_load: only %d of %d members were seated; first problem: %s\n", seated.load(), members,
                first_problem(stats).c_str());
    return 1;
  }

  for (auto& thread : threads) thread->raise_events();
  std::this_thread::sleep_for(options.warmup);
  measuring = true;
  // The counters already hold the warm-up's events, so the window is measured from this snapshot.
  const Totals before = Totals::of(stats);
  const auto window_start = Clock::now();
  std::this_thread::sleep_for(options.duration);
  const Totals window = Totals::of(stats) - before;
  // The real elapsed time is the divisor, since sleep_for may sleep longer than asked.
  const double window_seconds = seconds_since(window_start);
  measuring = false;
  for (auto& thread : threads) thread->stop();

  LatencyHistogram latency;
  for (const ThreadStats* t : stats) latency.merge(t->latency);
  const double sent_per_s = static_cast<double>(window.sent) / window_seconds;
  const double delivered_per_s = static_cast<double>(window.delivered) / window_seconds;
  // Each event is owed to everyone in the room but its sender: 996 members in rooms of 6, one
  // event every 500 ms, offer 1000 * 996 * 5 / 500 = 9960 deliveries a second.
  const double offered_per_s = 1000.0 * members * (options.room_size - 1) / static_cast<double>(options.interval.count());
  const double kib_per_conn = seating.kib_per_client(members);
  // Totals since the start, so a refusal during sign-in or warm-up also turns the exit status to
  // 1.
  const Totals all = Totals::of(stats);

  std::printf("  set-up: %d members signed in and seated in %.1f s\n", members, seating.seconds);
  std::printf("  events: %.0f/s raised, %.0f/s delivered (%.0f/s offered)\n", sent_per_s, delivered_per_s, offered_per_s);
  std::printf("  delivery: p50 %.3f ms, p99 %.3f ms, p99.9 %.3f ms over %llu deliveries\n", latency.quantile_ms(0.5),
              latency.quantile_ms(0.99), latency.quantile_ms(0.999), static_cast<unsigned long long>(latency.count()));
  seating.print_memory(kib_per_conn);
  std::printf("  problems: %llu refused, %llu closed; first: %s\n", static_cast<unsigned long long>(all.refused),
              static_cast<unsigned long long>(all.closed), first_problem(stats).c_str());
  std::printf("RESULT server=rooms members=%d room_size=%d interval_ms=%lld sent_per_s=%.0f delivered_per_s=%.0f "
              "offered_per_s=%.0f p50_ms=%.3f p99_ms=%.3f kib_per_conn=%.1f setup_s=%.1f refused=%llu closed=%llu\n",
              members, options.room_size, static_cast<long long>(options.interval.count()), sent_per_s, delivered_per_s,
              offered_per_s, latency.quantile_ms(0.5), latency.quantile_ms(0.99), kib_per_conn, seating.seconds,
              static_cast<unsigned long long>(all.refused), static_cast<unsigned long long>(all.closed));
  return all.refused == 0 && all.closed == 0 ? 0 : 1;
}

}  // namespace rooms_load
