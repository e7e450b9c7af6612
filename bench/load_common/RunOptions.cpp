/*
 * Binds the shared command-line flags to a RunOptions, and reads the server's memory if a process
 * id was given. The flags keep references to the options, which must therefore outlive the
 * parsing.
 */
#include "RunOptions.h"

#include <CLI/CLI.hpp>
#include <string>

#include "ProcessMemory.h"

namespace bench_load {

namespace {

// A flag of whole seconds into a duration; the default is the one the options hold.
void add_seconds(CLI::App& app, const char* name, std::chrono::seconds& target, long min, const char* what) {
  // A duration is set through a callback, so the default shown in the help has to be given as text
  // from the value held now.
  app.add_option_function<long>(
         name, [&target](long seconds) { target = std::chrono::seconds(seconds); }, what)
      ->check(CLI::Range(min, 3600L))
      ->default_str(std::to_string(target.count()));
}

}  // namespace

CLI::Option* add_run_options(CLI::App& app, RunOptions& options) {
  app.add_option("--host", options.host, "server address")->capture_default_str();
  // No default or requirement is set here; the option is returned so that the caller can add its
  // own.
  CLI::Option* port = app.add_option("--port", options.port, "server port");
  // At least one thread, because rooms are dealt out modulo the number of threads.
  app.add_option("--threads", options.threads, "client threads")->check(CLI::Range(1u, 64u))->capture_default_str();
  app.add_option("--forming", options.forming_per_thread, "rooms of one thread forming at the same time")
      ->check(CLI::Range(1, 10'000))
      ->capture_default_str();
  add_seconds(app, "--warmup", options.warmup, 0, "seconds of load before measuring");
  // At least 1 second, unlike the warm-up, since rates are divided by the measured time.
  add_seconds(app, "--duration", options.duration, 1, "seconds measured");
  add_seconds(app, "--setup-limit", options.setup_limit, 1, "seconds the sign-in and filling of rooms may take");
  app.add_option("--server-pid", options.server_pid, "the server's process id, for its memory per connection");
  return port;
}

std::optional<std::int64_t> server_memory(const RunOptions& options) {
  // The default pid 0 means that no server process was named, so memory is left out of the report.
  return options.server_pid > 0 ? resident_kib(options.server_pid) : std::nullopt;
}

}  // namespace bench_load
