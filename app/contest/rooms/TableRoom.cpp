/*
 * Carries the steps of one table to its room and back. The Send methods raise events for local
 * steps, noting the ids of rolls, moves and turn events so that an echo is not applied again.
 * Arriving events are checked and queued, and update applies them from the head, stopping at the
 * first that must wait for its turn. Chat bypasses the queue. Departures pass through it into
 * departed_, from where a seat is taken out once its turn shows.
 */
#include "app/contest/rooms/TableRoom.h"

#include <fmt/format.h>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/contest/rooms/RoomEvents.h"
#include "app/platform/engine/App.h"

namespace contest {
namespace {

using services::EventCache;

// Neither helper checks for null, so both need the table's controllers to exist when called.
GameGUIController& Gui() { return *GameGUIController::Instance(); }
LudoGameController& Table() { return *LudoGameController::Instance(); }

}  // namespace

TableRoom* TableRoom::Instance() { return engine::App::current().instances().get<TableRoom>(); }

void TableRoom::start() {
  GameManager& session = GameManager::Of(app());
  CloudManager* cloud = CloudManager::Instance();
  // An offline game or one without a room stops here: rooms_ stays null, which makes Raise and
  // update do nothing and Reachable answer true.
  if (session.offline || cloud == nullptr || !cloud->Rooms().in_room()) return;
  app().instances().set(this);
  rooms_ = &cloud->Rooms();
  rooms_->add_listener(*this);
  // ReceiveBoard compares senders with myID, so it must be set before events are handled, even if
  // this device has sent nothing yet.
  if (session.eventCounter.myID.empty()) session.eventCounter.SetID(session.UserID);
  Raise(code(EnumRoomEvent::ReadyToPlay), 0, false);
  // Members gone before the table opened count as ready and leave at their first turn.
  const auto present = rooms_->players();
  for (const std::string& id : session.opponentsIDs) {
    // Empty slots, the local player and bots are passed over, as none of them is an opponent whose
    // presence in the room matters.
    if (id.empty() || id == session.UserID || id.find("_BOT") != std::string::npos) continue;
    const bool here = std::any_of(present.begin(), present.end(), [&](const auto& p) { return p.user_id == id; });
    if (here) continue;
    ++session.readyPlayersCount;
    departed_.insert(id);
  }
}

void TableRoom::on_destroy() {
  if (rooms_ != nullptr) rooms_->remove_listener(*this);
  app().instances().clear_if(this);
}

// Returns false when the event did not go out. The Send methods ignore that answer, and nothing
// here repeats a failed send.
bool TableRoom::Raise(int eventCode, const boost::json::value& content, bool cached) {
  if (rooms_ == nullptr) return false;
  const bool sent = rooms_->raise_event(eventCode, content, true, cached ? EventCache::room : EventCache::none);
  if (!sent) app().log(fmt::format("event {} not sent: not in the room", eventCode));
  return sent;
}

std::string TableRoom::NextId() {
  EventCounter& counter = GameManager::Of(app()).eventCounter;
  if (counter.myID.empty()) counter.SetID(GameManager::Of(app()).UserID);
  return counter.NextEventId();
}

// Tests and records in one step: the first call for an id answers false, later ones true. Call it
// only when the event is otherwise acceptable, or a refused event uses up its id.
bool TableRoom::Known(std::set<std::string>& ids, const std::string& id) { return !ids.insert(id).second; }

// The id enters readIDS before the event is raised, so a copy coming back from the cache is not
// applied a second time. The text is value, then seat: a 5 rolled by seat 2 is "5;2".
void TableRoom::SendRoll(int seat, int value) {
  GameManager::Of(app()).eventCounter.SetMyDiceRolled(true);
  const std::string id = NextId();
  readIDS.insert(id);
  Raise(code(EnumGame::DiceRoll), MakeIdentified(id, boost::json::value(fmt::format("{};{}", value, seat))), true);
}

// Pawn 1 of seat 0 going 6 steps is sent as "1;0;6". ApplyMove hands only pawn and seat to the
// table; the third part is needed for the count of parts to be right.
void TableRoom::SendMove(int seat, int pawn, int steps) {
  const std::string id = NextId();
  readIDS.insert(id);
  Raise(code(EnumGame::PawnMove), MakeIdentified(id, boost::json::value(fmt::format("{};{};{}", pawn, seat, steps))),
        true);
}

// The payload is a number, not a text, and the id goes into turnReadIDS, the set ReceiveTurn
// checks.
void TableRoom::SendTurnEnd(int seat) {
  const std::string id = NextId();
  turnReadIDS.insert(id);
  Raise(code(EnumRoomEvent::NextPlayerTurn), MakeIdentified(id, seat), true);
}

void TableRoom::SendSkip(int seat) {
  const std::string id = NextId();
  turnReadIDS.insert(id);
  Raise(code(EnumRoomEvent::TurnSkiped), MakeIdentified(id, seat), true);
}

// The content is the finisher's id itself, which ApplyFinish turns into a seat.
void TableRoom::SendFinished(const std::string& id) {
  Raise(code(EnumRoomEvent::FinishedGame), boost::json::value(id), true);
}

// A negative emoji selects the phrase. The phrase must hold no ";", since ReceiveChat accepts
// exactly two parts. Chat is not cached, so a member that returns later does not see old lines
// again.
void TableRoom::SendChat(const std::string& phrase, int emoji) {
  const std::string& me = GameManager::Of(app()).UserID;
  if (emoji < 0) {
    Raise(code(EnumRoomEvent::SendChatMessage), boost::json::value(phrase + ";" + me), false);
  } else {
    Raise(code(EnumRoomEvent::SendChatEmojiMessage), boost::json::value(fmt::format("{};{}", emoji, me)), false);
  }
}

void TableRoom::LeaveTheRoom() {
  if (CloudManager* cloud = CloudManager::Instance()) cloud->LeaveRoom();
}

// Board, turn and finish events are only queued here; the table changes in update, which keeps
// them in order of arrival even when several come before the table has started.
void TableRoom::on_event(int eventCode, const boost::json::value& content, int /*sender*/) {
  switch (eventCode) {
    case code(EnumGame::DiceRoll):
    case code(EnumGame::PawnMove):
      app().log(fmt::format("Table event {}", eventCode));
      ReceiveBoard(eventCode, content);
      return;
    case code(EnumGame::PawnRemove):
      // No device sends it: a pawn goes home only through the rules' own steps.
      app().log(fmt::format("Table event {} ignored", eventCode));
      return;
    case code(EnumRoomEvent::NextPlayerTurn):
    case code(EnumRoomEvent::TurnSkiped):
      app().log(fmt::format("GUI event {}", eventCode));
      ReceiveTurn(eventCode, content);
      return;
    case code(EnumRoomEvent::SendChatMessage):
    case code(EnumRoomEvent::SendChatEmojiMessage):
      app().log(fmt::format("GUI event {}", eventCode));
      ReceiveChat(eventCode, content);
      return;
    case code(EnumRoomEvent::FinishedGame):
      app().log(fmt::format("GUI event {}", eventCode));
      if (content.is_string()) pending_.push_back({eventCode, std::string(content.get_string())});
      return;
    default:
      return;
  }
}

void TableRoom::ReceiveBoard(int eventCode, const boost::json::value& content) {
  EventCounter& counter = GameManager::Of(app()).eventCounter;
  const bool roll = eventCode == code(EnumGame::DiceRoll);
  const auto event = ReadIdentified(content);
  const bool mine = event && SenderOf(event->eventId) == counter.myID;
  // Own events come back only from the cache; they were applied when made.
  const bool ownStillFresh = roll ? counter.IsMyDiceRolled() : counter.IsMyPawnMoved();
  // Cleared only after ownStillFresh has taken the old value, which the check below still needs.
  if (roll) {
    counter.SetMyDiceRolled(false);
  } else {
    counter.SetMyPawnMoved(false);
  }
  if (!event || !event->payload.is_string() || (mine && !ownStillFresh)) return;
  const std::string text(event->payload.get_string());
  const auto parts = SplitText(text);
  // A roll is "value;seat" and a move "pawn;seat;steps", so the seat is parts[1] in both.
  if (parts.size() != (roll ? 2u : 3u)) return;
  // A negative index means the local seat is not known, and the check is then left out.
  if (!roll && !mine && counter.MyIndexInPlayerArray >= 0 && ReadWhole(parts[1]) == counter.MyIndexInPlayerArray) {
    app().log("nobody else moves the local pawns");
    return;
  }
  // Comes last so that only events that passed every check above are recorded as seen.
  if (Known(readIDS, event->eventId)) return;
  pending_.push_back({eventCode, text});
}

void TableRoom::ReceiveTurn(int eventCode, const boost::json::value& content) {
  const auto event = ReadIdentified(content);
  if (!event || Known(turnReadIDS, event->eventId)) return;
  const auto seat = ReadNumber(event->payload);
  if (!seat) return;
  pending_.push_back({eventCode, {}, *seat});
}

// Shown at once instead of queued, because a chat line does not depend on whose turn it is.
void TableRoom::ReceiveChat(int eventCode, const boost::json::value& content) {
  if (!content.is_string()) return;
  const auto parts = SplitText(std::string(content.get_string()));
  if (parts.size() != 2) return;
  const int seat = Gui().GetPlayerPosition(parts[1]);
  if (seat < 0) return;  // not seated at this table
  ChatLine line{.seat = seat, .phrase = {}, .emoji = -1};
  if (eventCode == code(EnumRoomEvent::SendChatMessage)) {
    line.phrase = parts[0];
  } else {
    const auto emoji = ReadWhole(parts[0]);
    if (!emoji) return;
    line.emoji = *emoji;
  }
  (void)Table().Play().Chat(line);
}

// Queued behind the events that arrived earlier, so the member's last steps are applied before its
// seat is marked as departed.
void TableRoom::on_player_left(const services::RoomPlayer& player) {
  app().log(fmt::format("Member left the table's room: {} ({})", player.user_id, player.inactive ? "may rejoin" : "gone"));
  // A member that lost its connection keeps its seat: it may rejoin and catch up from the cache,
  // and while it is away the master client skips its silent turns.
  if (!player.inactive) pending_.push_back({kDeparture, player.user_id});
}

// Events arriving before the table has started stay queued. After that one frame applies as many
// as it can, and a waiting head holds back all behind it, because applying them first would change
// the order of steps.
void TableRoom::update(double dt) {
  if (rooms_ == nullptr || !Table().started()) return;
  while (!pending_.empty()) {
    Pending& head = pending_.front();
    const Outcome outcome = Apply(head);
    if (outcome == Outcome::waiting) {
      // Only the head gathers waiting time. Once it reaches kLongestWait the event falls through
      // to pop_front, so one that never fits cannot block the queue for good.
      head.waited += dt;
      if (head.waited < kLongestWait) break;
      app().log(fmt::format("event {} dropped: its turn never came", head.code));
    }
    pending_.pop_front();
  }
  // Runs even while the head waits: that event may be for a later seat, and taking out the
  // departed one is what lets the turn move on.
  TakeOutDeparted();
}

// The rules' turn can be ahead of the seat on display, which changes only with SetTurn. Both must
// name the seat before a step for it is applied.
bool TableRoom::ShowsTurnOf(int seat) const {
  const GameGUIController& gui = Gui();
  return gui.AllPlayersReady && gui.currentPlayerIndex == seat && Table().Play().state().turn == seat;
}

TableRoom::Outcome TableRoom::Apply(const Pending& event) {
  // Once the game is over everything left in the queue is discarded.
  if (Table().Play().over()) return Outcome::dropped;
  switch (event.code) {
    case code(EnumGame::DiceRoll): return ApplyRoll(event);
    case code(EnumGame::PawnMove): return ApplyMove(event);
    case code(EnumRoomEvent::NextPlayerTurn):
    case code(EnumRoomEvent::TurnSkiped): return ApplyTurn(event);
    case code(EnumRoomEvent::FinishedGame): return ApplyFinish(event);
    case kDeparture:
      // A member whose seat has already finished or left is ignored, as there is no seat to take
      // out. The seat >= 0 test must come first, since the index is used right after it.
      if (const int seat = Gui().GetPlayerPosition(event.text); seat >= 0 && Table().Play().state().seat(seat).playing())
        departed_.insert(event.text);
      return Outcome::applied;
    default: return Outcome::dropped;
  }
}

TableRoom::Outcome TableRoom::ApplyRoll(const Pending& event) {
  const auto parts = SplitText(event.text);
  const auto value = parts.size() == 2 ? ReadWhole(parts[0]) : std::nullopt;
  const auto seat = parts.size() == 2 ? ReadWhole(parts[1]) : std::nullopt;
  const int seats = static_cast<int>(Gui().playerObjects.size());
  // The range is checked before playerObjects is indexed. Rolls for bot seats are dropped because
  // each device plays the bots itself.
  if (!value || !seat || *seat < 0 || *seat >= seats || Gui().playerObjects[static_cast<std::size_t>(*seat)].isBot)
    return Outcome::dropped;
  // Waiting covers both an earlier turn still on display and the same seat still having a pawn to
  // move from its previous roll.
  if (!ShowsTurnOf(*seat) || Table().Play().state().phase != rules::contest::Phase::awaitingRoll) return Outcome::waiting;
  Gui().PauseTimers();
  if (auto rolled = Table().Play().Roll(*seat, *value, Origin::anotherDevice); !rolled) {
    app().log("roll refused: " + rolled.failure().message);
    // A refused roll is dropped, not retried, so the events behind it can go on.
    return Outcome::dropped;
  }
  return Outcome::applied;
}

TableRoom::Outcome TableRoom::ApplyMove(const Pending& event) {
  const auto parts = SplitText(event.text);
  const auto pawn = parts.size() == 3 ? ReadWhole(parts[0]) : std::nullopt;
  const auto seat = parts.size() == 3 ? ReadWhole(parts[1]) : std::nullopt;
  const int seats = static_cast<int>(Gui().playerObjects.size());
  if (!pawn || !seat || *seat < 0 || *seat >= seats || *pawn < 0 || *pawn >= rules::contest::kPawnsPerSeat ||
      Gui().playerObjects[static_cast<std::size_t>(*seat)].isBot)
    return Outcome::dropped;
  // The move waits until the roll before it has brought the table to awaitingMove. If that roll
  // left no choice of pawn, the phase may not come, and kLongestWait ends the wait.
  if (!ShowsTurnOf(*seat) || Table().Play().state().phase != rules::contest::Phase::awaitingMove) return Outcome::waiting;
  if (auto moved = Table().Play().Move(*seat, *pawn, Origin::anotherDevice); !moved) {
    app().log("move refused: " + moved.failure().message);
    return Outcome::dropped;
  }
  return Outcome::applied;
}

// The two codes need opposite states. A turn end applies when the rules have left the seat but the
// display has not: with seat 1 on display and state.turn at 2, an event for seat 1 calls SetTurn.
// A skip applies while the rules still give the seat the turn.
TableRoom::Outcome TableRoom::ApplyTurn(const Pending& event) {
  GameGUIController& gui = Gui();
  const rules::contest::GameState& state = Table().Play().state();
  if (event.seat < 0 || event.seat >= static_cast<int>(gui.playerObjects.size())) return Outcome::dropped;
  if (event.code == code(EnumRoomEvent::NextPlayerTurn)) {
    // The seat's last step was applied here too; a device that already moved on drops it.
    if (gui.currentPlayerIndex != event.seat || state.turn == event.seat || gui.FinishWindowActive) return Outcome::dropped;
    gui.SetTurn();
    return Outcome::applied;
  }
  if (state.turn != event.seat || gui.FinishWindowActive) return Outcome::dropped;
  // The rules already name this seat but the display is behind, so the skip is held rather than
  // dropped.
  if (!ShowsTurnOf(event.seat)) return Outcome::waiting;
  (void)Table().Play().Skip(event.seat);
  return Outcome::applied;
}

TableRoom::Outcome TableRoom::ApplyFinish(const Pending& event) {
  const int seat = Gui().GetPlayerPosition(event.text);
  // The finish is accepted only if the rules here have finished that seat too; the event cannot
  // end a seat by itself. The finishing move was queued earlier and so has been applied by now.
  if (seat < 0 || !Table().Play().state().seat(seat).finished) return Outcome::dropped;
  GameGUIController& gui = Gui();
  gui.SetFinishGame(seat, false);
  // The finisher's device shows its end window and hands on no turn: its turn ends here.
  if (gui.currentPlayerIndex == seat && Table().Play().state().turn != seat && !gui.FinishWindowActive) gui.SetTurn();
  return Outcome::applied;
}

// Seats that are unknown or no longer playing are forgotten, others wait for their turn. The loop
// goes on after a removal, since the turn may have passed to another departed seat.
void TableRoom::TakeOutDeparted() {
  for (auto it = departed_.begin(); it != departed_.end();) {
    const int seat = Gui().GetPlayerPosition(*it);
    if (seat < 0 || Table().Play().over() || !Table().Play().state().seat(seat).playing()) {
      it = departed_.erase(it);
      continue;
    }
    if (!ShowsTurnOf(seat)) {
      ++it;
      continue;
    }
    // Copied because erase destroys the string that it points to, and PlayerLeftRoom needs the
    // name afterwards.
    const std::string member = *it;
    it = departed_.erase(it);
    Gui().PlayerLeftRoom(member);
  }
}

}  // namespace contest
