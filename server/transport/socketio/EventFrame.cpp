/*
 * Encodes the event once, in the constructor, and keeps the result, whether frame text or the
 * error that prevented it.
 */
#include "server/transport/socketio/EventFrame.h"

#include <utility>

#include "common/socketio/Frame.h"

namespace transport::socketio {

namespace {

ludo::sio::CodecResult<std::string> encode_event(const std::string& event, const boost::json::object& data,
                                                 const std::string& nsp) {
  boost::json::array args;
  args.emplace_back(data);
  return ludo::sio::encode_frame(ludo::sio::EventPacket{nsp, std::nullopt, event, std::move(args)});
}

}  // namespace

// The members are declared in the order event_, nsp_, frame_, so encode_event reads strings
// already moved into place.
EventFrame::EventFrame(std::string event, const boost::json::object& data, std::string nsp)
    : event_(std::move(event)), nsp_(std::move(nsp)), frame_(encode_event(event_, data, nsp_)) {}

}  // namespace transport::socketio
