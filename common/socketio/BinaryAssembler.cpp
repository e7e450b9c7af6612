/*
 * Holds at most one announced packet and fills its attachment slots in arrival order. take_packet
 * starts the wait and resets both counters, take_attachment ends it with the finished packet, and
 * a refusal during the wait drops the held one.
 */
#include "common/socketio/BinaryAssembler.h"

#include <utility>
#include <vector>

#include "common/socketio/CodecText.h"

namespace ludo::sio {

namespace {

// The attachment slots of an event or an ack; null for the packets that never carry any.
std::vector<std::string>* attachments_of(SocketPacket& packet) {
  if (auto* event = std::get_if<EventPacket>(&packet)) return &event->attachments;
  if (auto* ack = std::get_if<AckPacket>(&packet)) return &ack->attachments;
  return nullptr;
}

}  // namespace

BinaryAssembler::BinaryAssembler(const DecodeLimits& limits) : limits_(limits) {}

CodecResult<std::optional<SocketPacket>> BinaryAssembler::take_packet(SocketPacket packet) {
  if (waiting_) {
    waiting_.reset();
    return detail::malformed("a text packet came while a binary packet awaited its attachments");
  }
  const auto* slots = attachments_of(packet);
  if (slots == nullptr || slots->empty()) return std::optional<SocketPacket>(std::move(packet));
  waiting_ = std::move(packet);
  received_ = 0;
  bytes_ = 0;
  return std::optional<SocketPacket>();
}

CodecResult<std::optional<SocketPacket>> BinaryAssembler::take_attachment(std::string_view bytes) {
  if (!waiting_) return detail::malformed("a binary message came that no packet announced");
  // Adds up all attachments of the packet and is checked before the copy, so bytes past the limit
  // are never stored.
  bytes_ += bytes.size();
  if (bytes_ > limits_.max_frame_bytes) {
    waiting_.reset();
    return CodecError{CodecErrc::too_large, "attachments exceed the limit of " +
                                                std::to_string(limits_.max_frame_bytes) + " bytes"};
  }
  // Not null: take_packet only keeps packets that have slots, and received_ stays below their
  // number while one waits.
  auto& slots = *attachments_of(*waiting_);
  slots[received_++] = std::string(bytes);
  if (received_ < slots.size()) return std::optional<SocketPacket>();
  // A moved-from optional still holds a value, so without the reset waiting() would stay true.
  std::optional<SocketPacket> done = std::move(waiting_);
  waiting_.reset();
  return done;
}

}  // namespace ludo::sio
