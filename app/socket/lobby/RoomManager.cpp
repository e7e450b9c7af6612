/*
 * Turns lobby calls into socket events, and the server's answers into changes to the account, the
 * table choice, the stored preferences and the screens. awake() registers the handler table and
 * on_destroy() takes it back. Requests leave through send() and nothing waits for them, so a flow
 * continues in the handlers: Check_Match_Way() leads to OnCheckRoomsResult(), which joins the room
 * found or creates one, and an online room is joined once its creation is confirmed. Handlers that
 * read with read_prefix can use the filled fields of an answer that is faulty as a whole.
 */
#include "app/socket/lobby/RoomManager.h"

#include <boost/json/serialize.hpp>
#include <fmt/format.h>
#include <limits>

#include "app/platform/engine/App.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/session/PlayerRecord.h"
#include "app/socket/session/TableChoice.h"
#include "protocol/socket/AvatarKey.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/LobbyRequests.h"

namespace offlineplay {
namespace {

namespace ev = protocol::socket::event;
using boost::json::object;

// Coins change by amounts the server sends; a hostile amount must not overflow the counter.
int plus(int value, long long delta) {
  // Added in the wider type and then clamped: 2,147,483,000 plus 1,000 gives 2,147,483,647 instead
  // of overflowing.
  const long long sum = static_cast<long long>(value) + delta;
  constexpr long long lo = std::numeric_limits<int>::min();
  constexpr long long hi = std::numeric_limits<int>::max();
  return static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum));
}

bool succeeded(const std::string& result) { return result == protocol::socket::kSuccess; }

}  // namespace

// In the order they are registered.
const std::array<std::pair<const char*, RoomManager::Handling>, 14> RoomManager::kHandlers = {{
    {ev::REQ_CREATE_ROOM_RESULT, &RoomManager::OnCreateRoomResult},
    {ev::REQ_CHECK_ROOMS_RESULT, &RoomManager::OnCheckRoomsResult},
    {ev::REQ_ENTER_ROOM_RESULT, &RoomManager::OnEnterRoomResult},
    {ev::REQ_USERLIST_ROOM_RESULT, &RoomManager::OnUserListResult},
    {ev::REQ_LEAVE_ROOM_RESULT, &RoomManager::OnLeaveRoomResult},
    {ev::GET_USERINFO_RESULT, &RoomManager::OnUserInfoResult},
    {ev::REQ_UPDATE_USERINFO_RESULT, &RoomManager::OnUpdateUserInfoResult},
    {ev::REQ_ROOM_INFO_RESULT, &RoomManager::OnRoomInfoResult},
    {ev::REQ_RANK_LIST_RESULT, &RoomManager::OnRankListResult},
    {ev::REQ_SPIN_RESULT, &RoomManager::OnSpinResult},
    {ev::REQ_CHECK_REFFERAL_RESULT, &RoomManager::OnCheckReferralResult},
    {ev::REQ_CHECK_REFFERAL_BOUNCE_RESULT, &RoomManager::OnReferralBounceResult},
    {ev::GET_TOURNAMENTS_RESULT, &RoomManager::OnTournamentsResult},
    {ev::GET_WITHDRAWAL_RESULT, &RoomManager::OnWithdrawalResult},
}};

void RoomManager::awake() {
  if (auto* holder = app().instances().get<SocketManager>()) socket = holder->GetSocketClient();
  if (socket == nullptr) {
    app().log("RoomManager: no socket client; the lobby sends and hears nothing");
  } else {
    for (const auto& [event, handling] : kHandlers) {
      const auto id = socket->on(event, [this, handling](const std::string& name, const object& data) {
        (this->*handling)(name, data);
      });
      // The handler holds a bare `this`, so its id is kept for on_destroy() to remove it before
      // this object is gone.
      registered_.emplace_back(event, id);
    }
  }
  table_.ForgetRoom();
}

void RoomManager::on_destroy() {
  // The client may already be gone with its holder (the app is ending); then so are its handlers.
  auto* holder = app().instances().get<SocketManager>();
  // The stored pointer may dangle, so it is compared with the holder's present client before it is
  // used.
  if (socket != nullptr && holder != nullptr && holder->GetSocketClient() == socket) {
    for (const auto& [event, id] : registered_) socket->off(event, id);
  }
  registered_.clear();
  socket = nullptr;
}

void RoomManager::update(double) { ShowNetworkBanner(); }

void RoomManager::ShowNetworkBanner() {
  if (internetPanel == nullptr || !app().services().device) return;
  const bool reachable = app().services().device->network_reachable();
  // The banner should be the opposite of reachable, so equal values mean it is out of date.
  // set_active() is thus called on a change and not on every frame.
  if (reachable == internetPanel->active_self()) internetPanel->set_active(!reachable);
}

void RoomManager::_ShowAndroidToastMessage(const std::string& message) {
  // A static method has no component to reach the app through, so it asks for the current one and
  // does nothing when there is none.
  engine::App* device = engine::App::current_or_null();
  if (device != nullptr && device->services().android) device->services().android->toast(message);
}

// ---- sending ----

void RoomManager::send(const char* event, object data, bool logged) {
  // Logged before the socket check, so a request that cannot leave shows up twice: as called and
  // as not sent. With `logged` false the first line is left out, but the second still appears.
  if (logged) app().log(fmt::format("{} <== Event Called {}", event, boost::json::serialize(data)));
  if (socket == nullptr) {
    app().log(fmt::format("{} not sent: no socket client", event));
    return;
  }
  socket->emit(event, data);
}

void RoomManager::Check_Match_Way() {
  app().log("REACHED HERE");
  const TableChoice& t = table_;
  // The seats enum's numeric value is the seat count itself; OnRoomInfoResult() relies on the same
  // when it casts back.
  send(ev::REQ_CHECK_ROOMS, protocol::socket::to_payload(protocol::socket::CheckRoomsRequest{
                                static_cast<int>(t.seats), std::string(name_of(t.variant)), std::string(name_of(t.mode)),
                                t.stake.stake(), t.stake.prize()}));
}

void RoomManager::CreateRoom() {
  TableChoice& t = table_;
  std::string title;
  if (t.mode == WIFI::online) {
    title = account_.name + " has set a challenge";
  } else if (t.mode == WIFI::privateRoom) {
    // The range keeps the code at seven digits without padding. OnCreateRoomResult() appends the
    // room number to the stored copy, so 1234567 for room 42 becomes 123456742.
    title = std::to_string(app().random().between(1'000'000, 9'999'998));
    t.private_room_code = title;
  }
  send(ev::REQ_CREATE_ROOM, protocol::socket::to_payload(protocol::socket::CreateRoomRequest{
                                .username = account_.name,
                                .room_title = title,
                                .seat_limit = static_cast<int>(t.seats),
                                .game_mode = std::string(name_of(t.variant)),
                                .wifi_mode = std::string(name_of(t.mode)),
                                .stake_money = t.stake.stake(),
                                .win_money = t.stake.prize()}));
}

void RoomManager::Join_Room() {
  auto* holder = app().instances().get<SocketManager>();
  // The photo comes from the socket holder's settings, not from the account; without a holder it
  // is sent empty.
  const std::string photo = holder != nullptr ? holder->settings().join_photo_url : std::string();
  send(ev::REQ_JOIN_ROOM, protocol::socket::to_payload(protocol::socket::JoinRoomRequest{account_.name, table_.room_id, photo}));
}

void RoomManager::RequestRoomInfo() {
  send(ev::REQ_ROOM_INFO, protocol::socket::to_payload(protocol::socket::RoomInfoRequest{table_.room_id}));
}

void RoomManager::LeaveRoom() {
  send(ev::REQ_LEAVE_ROOM, protocol::socket::to_payload(protocol::socket::LeaveRoomRequest{table_.room_id, account_.name}));
}

void RoomManager::UpdateUserInfo() {
  // The record is built from the account at this moment, so callers must change the points before
  // they call.
  send(ev::REQ_UPDATE_USERINFO, protocol::socket::to_payload(PlayerRecord(account_)));
}

void RoomManager::GetUserInfo(const std::string& username) {
  send(ev::REQ_USER_INFO, protocol::socket::to_payload(protocol::socket::UserRequest{username}));
}

void RoomManager::Request_RankList(const std::string& type) {
  send(ev::REQ_RANK_LIST, protocol::socket::to_payload(protocol::socket::RankListRequest{type}));
}

void RoomManager::Request_Spin() { send(ev::REQ_SPIN, protocol::socket::to_payload(protocol::socket::UserRequest{account_.name})); }

void RoomManager::Check_Referral_Code(const std::string& code) {
  send(ev::REQ_CHECK_REFFERAL, protocol::socket::to_payload(protocol::socket::CheckReferralRequest{account_.name, code}));
}

void RoomManager::Check_Referral_Bounce() {
  send(ev::REQ_CHECK_REFFERAL_BOUNCE, protocol::socket::to_payload(protocol::socket::UserRequest{account_.name}), false);
}

void RoomManager::AddGameHistory(int point) {
  send(ev::REQ_GAME_HIST, protocol::socket::to_payload(protocol::socket::GameHistoryRequest{account_.name, point}));
}

void RoomManager::StartTournament(int i) {
  app().log(fmt::format("VALUE OF I is {}", i));
  // The row indexes fixed arrays, so anything outside 0 to 99 has to be turned away before the
  // lookup.
  if (i < 0 || i >= kTournamentRows) return;
  const auto row = static_cast<std::size_t>(i);
  // Price and time limit are those the last OnTournamentsResult() stored for this row. Points
  // equal to the price are enough, and they are compared here, not reduced.
  if (account_.points < roomPrice[row]) {
    _ShowAndroidToastMessage("Not Enough Coins");
    return;
  }
  app().prefs().set_int(kTournamentTime, timeValue[row]);
}

void RoomManager::StoreTheme(const char* theme) { app().prefs().set_string(kCurrentTheme, theme); }

// ---- results ----

void RoomManager::log_received(const std::string& event, const object& data) {
  app().log(fmt::format("{} <== SOCKET RECIEVED {}", event, boost::json::serialize(data)));
}

void RoomManager::log_dropped(const std::string& event, const std::string& error) {
  app().log(fmt::format("{} dropped: {}", event, error));
}

void RoomManager::OnCreateRoomResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read<protocol::socket::CreateRoomResult>(data);
  if (!read) return log_dropped(event, read.error());
  if (!succeeded(read->result)) return;
  // Set before Join_Room(), which reads the id from the table choice. A private room is not joined
  // here; its code is shown instead.
  table_.room_id = read->roomID;
  if (table_.mode == WIFI::online) {
    Join_Room();
  } else if (table_.mode == WIFI::privateRoom) {
    // The code players share: the seven digits of the title, then the room number.
    table_.private_room_code += std::to_string(read->roomID);
    if (screens.show_room_code) screens.show_room_code();
  }
}

void RoomManager::OnCheckRoomsResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read_prefix<protocol::socket::CheckRoomsResult>(data);
  // The bot settings are kept whatever the rest of the answer says.
  if (read.filled(read.value.isBotsActive)) app().prefs().set_int(kIsBotOn, read.value.isBotsActive);
  if (read.filled(read.value.botId)) app().prefs().set_int(kBotID, read.value.botId);
  // A faulty answer stops here, so it neither joins a room nor creates one.
  if (!read.whole()) return log_dropped(event, *read.error);
  if (succeeded(read.value.result)) {
    table_.room_id = read.value.roomID;
    Join_Room();
  } else {
    // No room was found, so one is opened on the same terms; in online mode its result handler
    // then joins it.
    CreateRoom();
  }
}

void RoomManager::OnEnterRoomResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read<protocol::socket::OutcomeResult>(data);
  if (!read) return log_dropped(event, read.error());
  if (!succeeded(read->result)) {
    app().log("You can't enter room because you are in this room");
    return;
  }
  // The stake leaves the balance once the server has confirmed the entry, and before
  // UpdateUserInfo() sends it: 500 points at a stake of 100 go out as 400. The stake is widened
  // before it is negated, because negating the lowest int would overflow.
  account_.points = plus(account_.points, -static_cast<long long>(table_.stake.stake()));
  if (screens.room_complete) screens.room_complete();
  UpdateUserInfo();
}

void RoomManager::OnUserListResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read_prefix<protocol::socket::UserListResult>(data);
  if (!read.filled(read.value.roomid)) return log_dropped(event, *read.error);
  // An answer about another room is ignored before the lists are cleared, so the current room's
  // members stay.
  if (read.value.roomid != table_.room_id) return;
  // Rebuilt from nothing, so a repeated answer adds no duplicates. The table's members include the
  // player, while the two lists here leave the player out. Both must stay in step, because
  // OnLeaveRoomResult() erases the same index from each.
  players.clear();
  playerPhotos.clear();
  table_.members.clear();
  std::vector<FoundPlayer> found;
  for (const auto& member : read.value.userlist) {
    const std::string avatar = protocol::socket::avatar_picture(member.avatar);
    table_.members.push_back({member.username, member.points, member.level, avatar});
    if (member.username == account_.name) continue;
    players.push_back(member.username);
    playerPhotos.push_back(member.photo);
    found.push_back({member.username, member.photo, avatar});
  }
  // The members read before the fault are already stored; what a faulty answer skips is showing
  // them.
  if (!read.whole()) return log_dropped(event, *read.error);
  if (table_.mode != WIFI::online) return;
  start_sequence(ShowFoundPlayers(std::move(found)));
}

// Takes the list by value, so it lives in the sequence through the wait and later changes to
// `players` do not touch it. The callback is tested after the wait, since it may be changed in
// that second.
engine::Sequence RoomManager::ShowFoundPlayers(std::vector<FoundPlayer> found) {
  co_await engine::wait(1.0);
  if (!screens.find_player) co_return;
  for (std::size_t i = 0; i < found.size(); ++i) screens.find_player(static_cast<int>(i), found[i]);
}

void RoomManager::OnLeaveRoomResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read_prefix<protocol::socket::UserMessageResult>(data);
  if (!read.filled(read.value.username)) return log_dropped(event, *read.error);
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i] != read.value.username) continue;
    players.erase(players.begin() + static_cast<std::ptrdiff_t>(i));
    playerPhotos.erase(playerPhotos.begin() + static_cast<std::ptrdiff_t>(i));
    // The screen gets the position held before the removal. With A, B and C listed, B leaving
    // reports 1, and C then moves to 1. A name that is not listed changes nothing.
    if (screens.leave_player) screens.leave_player(static_cast<int>(i));
    break;
  }
}

// Takes nothing from the answer; being registered puts it in the log.
void RoomManager::OnUserInfoResult(const std::string& event, const object& data) { log_received(event, data); }

void RoomManager::OnUpdateUserInfoResult(const std::string& event, const object& data) {
  log_received(event, data);
}

void RoomManager::OnRoomInfoResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read_prefix<protocol::socket::RoomInfoResult>(data);
  const auto& info = read.value;
  if (!read.filled(info.seatlimit)) return log_dropped(event, *read.error);
  if (info.seatlimit <= 0) return;  // no such room
  // The number becomes a GamePlayType further down, so a count outside 2 to 6 is refused before
  // the table choice is changed.
  if (info.seatlimit < 2 || info.seatlimit > 6) {
    return log_dropped(event, fmt::format("a room of {} seats cannot be played", info.seatlimit));
  }
  if (read.filled(info.gamemode)) {
    for (const GameMode variant : {GameMode::classic, GameMode::arrow, GameMode::quick}) {
      // A name that matches none of the three leaves the variant as it was.
      if (info.gamemode == name_of(variant)) table_.variant = variant;
    }
  }
  // The room's terms as the server tells them; a part it leaves out stays as it was.
  const int stake = read.filled(info.stakemoney) ? info.stakemoney : table_.stake.stake();
  const int prize = read.filled(info.winmoney) ? info.winmoney : table_.stake.prize();
  // Both terms are worked out before the old stake is replaced, as either may fall back on it: a
  // stake of 50 without a prize keeps the present prize.
  table_.stake = RoomStake::Terms(stake, prize);
  // A faulty answer may already have changed the variant and the terms, but it does not set the
  // seats or join.
  if (!read.whole()) return log_dropped(event, *read.error);
  table_.seats = static_cast<GamePlayType>(info.seatlimit);
  // Joins with the room id already in the table choice, the one RequestRoomInfo() sends; this
  // handler does not set it.
  Join_Room();
  if (screens.private_join_started) screens.private_join_started();
}

void RoomManager::OnRankListResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read<protocol::socket::RankListResult>(data);
  if (!read) return log_dropped(event, read.error());
  if (succeeded(read->result) && screens.rank_list) screens.rank_list(read->users);
}

void RoomManager::OnSpinResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read_prefix<protocol::socket::SpinResult>(data);
  if (!read.filled(read.value.result)) return log_dropped(event, *read.error);
  const bool allowed = succeeded(read.value.result);
  // Kept before the check for a whole answer, so a fault in the waiting time does not lose the
  // permission itself. The screen is then not told.
  account_.spin_due = allowed;
  if (!read.whole()) return log_dropped(event, *read.error);
  if (screens.spin) screens.spin(allowed, read.value.hours, read.value.minutes, read.value.seconds);
}

void RoomManager::OnCheckReferralResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read<protocol::socket::OutcomeResult>(data);
  if (!read) return log_dropped(event, read.error());
  if (screens.referral_result) screens.referral_result(read->result);
}

// Polled every few seconds: no log line unless it is bad.
void RoomManager::OnReferralBounceResult(const std::string& event, const object& data) {
  const auto read = protocol::socket::read<protocol::socket::ReferralBounceResult>(data);
  if (!read) return log_dropped(event, read.error());
  if (!succeeded(read->result)) return;
  // The count is taken over even when no bonus is due; the points change only for a positive one.
  account_.referral_count = read->referCount;
  if (read->bounce <= 0) return;
  const int before = account_.points;
  account_.points = plus(account_.points, read->bounce);
  // Passes the clamped balance and not the sum of the two amounts, so the label ends on what the
  // account holds: 300 points and a bonus of 50 count from 300 to 350.
  if (screens.count_up_coins) screens.count_up_coins(before, account_.points);
}

void RoomManager::OnTournamentsResult(const std::string& event, const object& data) {
  log_received(event, data);
  const auto read = protocol::socket::read_prefix<protocol::socket::TournamentsResult>(data);
  if (!read.filled(read.value.result)) return log_dropped(event, *read.error);
  if (!succeeded(read.value.result)) {
    app().prefs().set_int(kIsTournaments, 0);
    // An empty list is handed over, so the screen is still called when the request is refused.
    if (screens.tournaments) screens.tournaments({});
    return;
  }
  std::vector<protocol::socket::Tournament> rows;
  for (const auto& row : read.value.data) {
    if (rows.size() == kTournamentRows) break;
    // The most minutes whose seconds still fit an int: 35,791,394 minutes are 2,147,483,640
    // seconds. Without this limit the multiplication below could overflow.
    constexpr int kLongestMinutes = std::numeric_limits<int>::max() / 60;
    if (row.time_limit < 0 || row.time_limit > kLongestMinutes) {
      log_dropped(event, fmt::format("a time limit of {} minutes", row.time_limit));
      // A bad time limit ends the reading but keeps the rows before it: if the third of five is
      // bad, two are shown.
      break;
    }
    // Taken before the row is appended, so the arrays and the list shown share their indexes;
    // StartTournament() looks a row up by that number.
    const std::size_t i = rows.size();
    timeValue[i] = row.time_limit * 60;
    roomPrice[i] = row.tournament_price;
    win_price[i] = row.winning_amount;
    play_num[i] = row.game_type;
    rows.push_back(row);
  }
  if (screens.tournaments) screens.tournaments(rows);
  // Logged after the screen call, so the rows read before a fault are still shown.
  if (!read.whole()) log_dropped(event, *read.error);
}

// The event name is left unnamed because the received line uses a label of its own; a dropped
// answer is logged under the registered event.
void RoomManager::OnWithdrawalResult(const std::string&, const object& data) {
  log_received("OnGetWithdrwalResult", data);
  const auto read = protocol::socket::read<protocol::socket::OutcomeResult>(data);
  if (!read) return log_dropped(ev::GET_WITHDRAWAL_RESULT, read.error());
  if (succeeded(read->result)) {
    // The account is not changed here; the user's record is requested from the server instead.
    GetUserInfo(account_.name);
  } else {
    _ShowAndroidToastMessage("Withdrwal request Failed");
  }
}

}  // namespace offlineplay
