#pragma once
// The sender of a machine without a text-message gateway: each code is appended to a file only the
// server's user can read, as "<number> <code>" lines, where a developer or a test looks it up.
// The log says that a code went out and where, never the code.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "server/auth/CodeSender.h"

namespace auth {

class FileCodeSender final : public CodeSender {
 public:
  explicit FileCodeSender(std::filesystem::path file) : file_(std::move(file)) {}

  void send(const std::string& number, const std::string& code) override;

  // The last code the file holds for `number` (what a test reads), or nothing.
  static std::optional<std::string> last_code(const std::filesystem::path& file, const std::string& number);

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
};

}  // namespace auth
