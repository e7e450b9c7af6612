// A message payload through the JSON reading rules and every lobby and table record's reader.
// A record that reads whole must write a payload that reads back to the same record.
#include <boost/json/serialize.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/JsonRules.h"
#include "protocol/socket/LobbyRequests.h"
#include "protocol/socket/LobbyResults.h"
#include "protocol/socket/Message.h"
#include "protocol/socket/TableMessages.h"

namespace {

namespace ps = protocol::socket;

// Checks one record type M: payload to record, record to payload, and back to a record. The type
// needs read_prefix, to_payload, read and operator==.
template <class M>
void read_and_write_back(const boost::json::object& payload) {
  const auto read = ps::read_prefix<M>(payload);
  // A payload that does not fit M is an ordinary outcome for arbitrary input, so it ends this
  // check without failing.
  if (!read.whole()) return;
  const auto again = ps::read<M>(ps::to_payload(read.value));
  // Compares records, not payloads, so the written text may differ from the input as long as it
  // reads back equal. The abort is what the fuzzer reports as a crash.
  if (!again.ok() || !(again.value() == read.value)) std::abort();
}

// The comma fold runs the check for the types from left to right, each on the same unchanged
// payload.
template <class... M>
void read_as_each(const boost::json::object& payload) {
  (read_and_write_back<M>(payload), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto payload = ludo::json_rules::parse_object(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!payload) return 0;
  // Asks for each key as all three kinds whatever its value holds, so mismatched types reach the
  // readers too: {"a":1} makes three calls.
  for (const auto& [key, value] : payload.value()) {
    (void)ludo::json_rules::text(payload.value(), key);
    (void)ludo::json_rules::text_integer(payload.value(), key);
    (void)ludo::json_rules::number(payload.value(), key);
  }
  // The input does not say which record it is meant for, so it is tried as every type listed here
  // and below.
  read_as_each<ps::ValidNameRequest, ps::RegisterRequest, ps::UserRequest, ps::CheckRoomsRequest,
               ps::CreateRoomRequest, ps::JoinRoomRequest, ps::RoomInfoRequest, ps::LeaveRoomRequest,
               ps::UpdateUserInfoRequest, ps::RankListRequest, ps::CheckReferralRequest, ps::GameHistoryRequest,
               ps::UploadPhotoRequest>(payload.value());
  read_as_each<ps::OutcomeResult, ps::EmptyResult, ps::LoginResult, ps::RegisterResult, ps::CheckRoomsResult,
               ps::CreateRoomResult, ps::RoomInfoResult, ps::UserListResult, ps::UserMessageResult,
               ps::UserInfoResult, ps::RankListResult, ps::SpinResult, ps::ReferralBounceResult,
               ps::TournamentsResult>(payload.value());
  read_as_each<ps::RoomRef, ps::TurnUserRequest, ps::RollDiceRequest, ps::MoveTokenRequest, ps::AutoRequest,
               ps::ReconnectedRequest, ps::ChatRequest, ps::ReconnectResult, ps::TurnUserResult,
               ps::RollDiceResult, ps::MoveTokenResult, ps::AutoResult, ps::TableStateResult>(payload.value());
  return 0;
}
