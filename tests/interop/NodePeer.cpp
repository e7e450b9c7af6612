/*
 * Runs a Node.js script as a child over two pipes and turns the lines it prints into JSON objects.
 * Output is read only inside wait_for and poll, on the caller's thread: read_some gathers bytes in
 * partial_, and add_line stores each finished line in both history_ and untaken_. A wait removes
 * its match from untaken_ while seen searches history_, so a taken line still counts there. No
 * lock guards these members, so a peer must be used from one thread at a time.
 */
#include "tests/interop/NodePeer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace interop {

namespace json = boost::json;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

ludo::Result<std::unique_ptr<NodePeer>> NodePeer::start(const std::string& script,
                                                        const std::vector<std::string>& args) {
  const std::filesystem::path dir = LUDO_NODE_PEERS_DIR;
  if (!std::filesystem::exists(dir / "node_modules" / "socket.io")) {
    return ludo::error("npm peers missing in " + dir.string() + ": run scripts/install-node-peers");
  }
  const std::string path = (dir / script).string();
  std::vector<std::string> argv_text{"node", path};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of argv_text, so that vector must be complete before this
  // loop and outlive the spawn.
  for (auto& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::array<int, 2> in{};
  std::array<int, 2> out{};
  // O_CLOEXEC keeps these descriptors out of every spawned program; the copies made by dup2 lack
  // the flag and survive as stdin and stdout. If another child held the write end of a peer's
  // stdin, closing it here would not give that peer its end of input.
  if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0) {
    return ludo::error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "node", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here: while out[1] stayed open in this process, read_some
  // would never see the end of the peer's output.
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    return ludo::error("cannot start node: " + std::string(strerror(spawned)));
  }
  // A peer that died must not kill the test with SIGPIPE on the next command.
  signal(SIGPIPE, SIG_IGN);
  return std::unique_ptr<NodePeer>(new NodePeer(pid, in[1], out[0]));
}

NodePeer::NodePeer(pid_t pid, int to_child, int from_child)
    : pid_(pid), to_child_(to_child), from_child_(from_child) {}

NodePeer::~NodePeer() {
  // Closing stdin comes first as the signal to quit. WNOHANG makes waitpid return 0 while the
  // child still runs, so the loop gives it two seconds; after SIGKILL the blocking waitpid reaps
  // it. The output pipe is closed last so that a script still printing on its way out does not hit
  // a broken pipe.
  close(to_child_);
  const auto deadline = Clock::now() + milliseconds(2000);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  close(from_child_);
}

void NodePeer::send(const json::object& command) {
  const std::string line = json::serialize(command) + "\n";
  std::size_t written = 0;
  // A pipe may accept only part of a long line, so the loop continues from the first unwritten
  // byte.
  while (written < line.size()) {
    const ssize_t n = write(to_child_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the peer is gone; the next wait will say so by timing out
    written += static_cast<std::size_t>(n);
  }
}

std::optional<json::object> NodePeer::wait_for(const Match& match, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // Searching before reading means a line that is already buffered is found even with a timeout
    // of zero. Lines that do not match stay queued, in order, for later waits.
    const auto found = std::find_if(untaken_.begin(), untaken_.end(), match);
    if (found != untaken_.end()) {
      json::object line = std::move(*found);
      untaken_.erase(found);
      return line;
    }
    // The cast drops fractions, so 0.7 ms left counts as 0 and ends the wait.
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !read_some(left)) return std::nullopt;
  }
}

std::optional<json::object> NodePeer::wait_event(std::string_view event, milliseconds timeout) {
  return wait_for([event](const json::object& line) { return text_of(line, "event") == event; },
                  timeout);
}

void NodePeer::poll() { read_some(milliseconds(0)); }

// Looks only at lines already read; call poll first to include the latest output.
std::vector<json::object> NodePeer::seen(const Match& match) const {
  std::vector<json::object> lines;
  std::copy_if(history_.begin(), history_.end(), std::back_inserter(lines), match);
  return lines;
}

std::optional<unsigned> NodePeer::wait_listening(milliseconds timeout) {
  const auto line = wait_event("listening", timeout);
  // The "listening" line is taken even when its port is missing or not an integer, so a second
  // call would wait for another one.
  if (!line || !line->contains("port") || !line->at("port").is_int64()) return std::nullopt;
  return static_cast<unsigned>(line->at("port").as_int64());
}

bool NodePeer::read_some(milliseconds timeout) {
  if (eof_) return false;
  pollfd fd{from_child_, POLLIN, 0};
  const int ready = ::poll(&fd, 1, static_cast<int>(timeout.count()));
  // A time-out or an interrupted poll returns true, since more output may still come.
  if (ready <= 0) return ready == 0 || errno == EINTR;
  std::array<char, 65536> buffer{};
  const ssize_t n = read(from_child_, buffer.data(), buffer.size());
  if (n <= 0) {
    // Zero bytes means the peer closed its stdout; from then on each call returns false at once.
    eof_ = n == 0 || errno != EINTR;
    return !eof_;
  }
  partial_.append(buffer.data(), static_cast<std::size_t>(n));
  std::size_t newline = 0;
  // One read may hold several lines or end inside one: after {"a":1}, a newline and {"b" the first
  // object is added and {"b" waits in partial_ for the rest. The view points into partial_, so the
  // erase must follow add_line.
  while ((newline = partial_.find('\n')) != std::string::npos) {
    add_line(std::string_view(partial_).substr(0, newline));
    partial_.erase(0, newline + 1);
  }
  return true;
}

void NodePeer::add_line(std::string_view line) {
  boost::system::error_code ec;
  json::value value = json::parse(line, ec);
  json::object object;
  if (!ec && value.is_object()) {
    object = std::move(value.as_object());
  } else {
    object = {{"event", "unparsed"}, {"text", line}};
  }
  history_.push_back(object);
  untaken_.push_back(std::move(object));
}

std::string text_of(const json::object& object, std::string_view key) {
  const auto* value = object.if_contains(key);
  return value != nullptr && value->is_string() ? std::string(value->as_string()) : std::string();
}

}  // namespace interop
