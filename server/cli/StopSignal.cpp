/*
 * Blocks SIGINT and SIGTERM for the calling thread and later takes one of them synchronously with
 * sigwait, using the same set both times.
 */
#include "server/cli/StopSignal.h"

#include <pthread.h>
#include <signal.h>

namespace ludo_server {

namespace {

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void StopSignal::block() {
  const sigset_t set = stop_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int StopSignal::wait() {
  const sigset_t set = stop_signals();
  int signal = 0;
  // A non-zero result is an error, not a signal, so the wait is repeated.
  while (sigwait(&set, &signal) != 0) {
  }
  return signal;
}

}  // namespace ludo_server
