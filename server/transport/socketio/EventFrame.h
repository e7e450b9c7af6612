#pragma once
// One event with one object argument, encoded once so the same frame can go to many
// connections (a room relaying a move to every member) without building it for each.

#include <boost/json/object.hpp>
#include <string>

#include "common/socketio/CodecResult.h"

namespace transport::socketio {

class EventFrame {
 public:
  EventFrame(std::string event, const boost::json::object& data, std::string nsp = "/");

  const std::string& event() const { return event_; }
  const std::string& nsp() const { return nsp_; }
  // The encoded frame, or why the event cannot be encoded (a reserved name, a number that is
  // not finite).
  const ludo::sio::CodecResult<std::string>& frame() const { return frame_; }

 private:
  std::string event_;
  std::string nsp_;
  ludo::sio::CodecResult<std::string> frame_;
};

}  // namespace transport::socketio
