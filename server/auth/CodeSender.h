#pragma once
// Where one-time codes go. A real deployment plugs in a text-message gateway; the default
// FileCodeSender keeps them in a file on the server.

#include <string>

namespace auth {

class CodeSender {
 public:
  virtual ~CodeSender() = default;
  // Hands `code` to the owner of `number`; called on a server thread, must not block for long.
  virtual void send(const std::string& number, const std::string& code) = 0;
};

}  // namespace auth
