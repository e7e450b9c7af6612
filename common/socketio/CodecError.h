#pragma once
// Why a frame or a packet was refused. The kind lets the transport pick its close code (a frame
// that is too large is not the same fault as garbage); the message is the close reason and the
// log line, never longer than a WebSocket close reason may be (123 bytes).

#include <string>

namespace ludo::sio {

enum class CodecErrc {
  too_large,         // over the frame limit or nested deeper than the JSON limit
  truncated,         // the text ends before a part the packet needs
  malformed,         // garbage, bad JSON or a payload of the wrong shape
  unsupported,       // a form of Engine.IO 3 (base64 binary in a WebSocket text frame)
  invalid_argument,  // a packet handed to an encoder that no peer could read
};

struct CodecError {
  CodecErrc code = CodecErrc::malformed;
  std::string message;
};

}  // namespace ludo::sio
