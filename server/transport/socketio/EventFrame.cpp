#include "server/transport/socketio/EventFrame.h"

#include <utility>

#include "common/socketio/Frame.h"

namespace transport::socketio {

namespace {

ludo::sio::CodecResult<std::string> encode_event(const std::string& event, const boost::json::object& data) {
  boost::json::array args;
  args.emplace_back(data);
  return ludo::sio::encode_frame(ludo::sio::EventPacket{"/", std::nullopt, event, std::move(args)});
}

}  // namespace

EventFrame::EventFrame(std::string event, const boost::json::object& data)
    : event_(std::move(event)), frame_(encode_event(event_, data)) {}

}  // namespace transport::socketio
