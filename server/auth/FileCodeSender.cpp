/*
 * Appends one-time codes to a text file and looks them up again by number. Both directions rely on
 * the same layout of two blank-separated words per line.
 */
#include "server/auth/FileCodeSender.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "common/Files.h"
#include "common/Log.h"

namespace auth {

namespace {

// "+4915112345678" as "+49…78": enough to tell numbers apart in the log.
std::string masked(const std::string& number) {
  // Three leading and two trailing characters are shown, so a number of five or fewer would appear
  // in full.
  return number.size() <= 5 ? std::string("…") : number.substr(0, 3) + "…" + number.substr(number.size() - 2);
}

}  // namespace

void FileCodeSender::send(const std::string& number, const std::string& code) {
  const std::string line = number + " " + code + "\n";
  std::lock_guard lock(mutex_);
  // The mode 0600 applies only when this call creates the file; an existing file keeps its
  // permissions.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  // A short write counts as a failure too.
  const bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (fd >= 0) ::close(fd);
  if (!written) {
    ludo::logf("auth: the code for {} could not be written to {}", masked(number), file_.string());
    return;
  }
  ludo::logf("auth: code for {} written to {}", masked(number), file_.string());
}

std::optional<std::string> FileCodeSender::last_code(const std::filesystem::path& file, const std::string& number) {
  const auto text = ludo::read_file(file);
  if (!text) return std::nullopt;
  std::istringstream lines(*text);
  std::optional<std::string> found;
  std::string who;
  std::string code;
  while (lines >> who >> code) {
    // Later lines overwrite earlier matches, so the newest code wins.
    if (who == number) found = code;
  }
  return found;
}

}  // namespace auth
