/*
 * Translates between the rules engine's GameState and the texts and numbers of the table messages,
 * in both directions. On the way out, describe turns a state into seat and pawn records, and
 * name_move turns a pawn number into its position in the seat's yard or board list. On the way in,
 * resolve_move looks such a position up again, and read builds a fresh state and has place_seat
 * fill it one seat at a time. Positions mean something only against the same lists they were taken
 * from, so both ends must hold the same yard and board order. Bad input comes back as an error
 * text, and a state that was only partly filled is dropped with it.
 */
#include "protocol/socket/TablePositions.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace protocol::socket {
namespace {

using ludo::Error;
using rules::socket::GameState;
using rules::socket::PawnPlace;
using rules::socket::PawnOrder;

// One table serves both stage_name and read_stage, so a stage added here is known in both
// directions at once.
constexpr std::pair<TurnStage, const char*> kStageNames[] = {{TurnStage::starting, kStageStarting},
                                                             {TurnStage::roll, kStageRoll},
                                                             {TurnStage::move, kStageMove},
                                                             {TurnStage::handBack, kStageHandBack}};

// Turns a pawn number into its position in a list: with the list 2, 0, 3, pawn 3 gives 2. A pawn
// that is not listed gives -1, which resolve_move turns down as out of range.
int place_in(const PawnOrder& order, int pawn) {
  for (int i = 0; i < order.size(); ++i)
    if (order[i] == pawn) return i;
  return -1;
}

const char* place_name(PawnPlace place) {
  switch (place) {
    case PawnPlace::board:
      return kOnBoard;
    case PawnPlace::finished:
      return kFinished;
    // The yard leaves the switch to share the final return, which also covers a value outside the
    // enumeration.
    case PawnPlace::yard:
      break;
  }
  return kInYard;
}

// Only the exact spellings pass: "true" or an empty text is an error, not a false. The key serves
// the error text alone.
ludo::Result<bool> flag(const std::string& text, const char* key) {
  if (text == kTrue) return true;
  if (text == kFalse) return false;
  return Error{fmt::format("\"{}\" must be {} or {}", key, kTrue, kFalse)};
}

// The pawns of one list, by their order in it; an error unless the orders are 0, 1, 2, ...
ludo::Result<std::vector<int>> in_order(std::vector<std::pair<int, int>> order_and_pawn, const char* list) {
  std::sort(order_and_pawn.begin(), order_and_pawn.end());
  std::vector<int> pawns;
  for (const auto& [order, pawn] : order_and_pawn) {
    // After sorting, each order must equal the number of pawns already taken. Orders 0, 2 fail at
    // the second entry (2 against 1), and 0, 1, 1 at the third (1 against 2). An empty list passes
    // and gives an empty result.
    if (order != static_cast<int>(pawns.size())) return Error{fmt::format("the {} list has a gap or a repeat", list)};
    pawns.push_back(pawn);
  }
  return pawns;
}

// Puts one seat's pawns, marks and counters where the record says, on a fresh table.
ludo::Result<void> place_seat(GameState& state, int seat, const TableSeat& record) {
  const auto fail = [&](const std::string& why) { return Error{fmt::format("seat of {}: {}", record.username, why)}; };
  // The loops below index the record by pawn number, so the size has to be settled first. All
  // checks of the record itself come before the first change to the state.
  if (record.pawns.size() != static_cast<std::size_t>(rules::socket::kPawnsPerSeat)) return fail("a seat has four pawns");
  const auto mark = flag(record.capture, "capture");
  if (!mark) return fail(mark.error());
  if (record.captured_opponent < 0 || record.captured_mine < 0) return fail("a count of captures is negative");
  std::vector<std::pair<int, int>> yard;
  std::vector<std::pair<int, int>> board;
  std::vector<int> finished;
  for (int p = 0; p < rules::socket::kPawnsPerSeat; ++p) {
    const TablePawn& pawn = record.pawns[static_cast<std::size_t>(p)];
    // These numbers are cast to unsigned when the pawn is placed, where a negative one would
    // become a huge value.
    if (pawn.path < 0 || pawn.laps < 0 || pawn.arrival < 0) return fail(fmt::format("pawn {} has a negative number", p));
    if (const auto home = flag(pawn.home, "home"); !home) return fail(home.error());
    if (pawn.place == kInYard) {
      yard.emplace_back(pawn.order, p);
    } else if (pawn.place == kOnBoard) {
      board.emplace_back(pawn.order, p);
    } else if (pawn.place == kFinished) {
      // The order of a finished pawn is not read, since no list keeps it; describe writes 0 there.
      finished.push_back(p);
    } else {
      return fail(fmt::format("pawn {} is in no place called \"{}\"", p, pawn.place));
    }
  }
  const auto yard_order = in_order(std::move(yard), "yard");
  if (!yard_order) return fail(yard_order.error());
  const auto board_order = in_order(std::move(board), "board");
  if (!board_order) return fail(board_order.error());

  // Finished pawns first, so that each placement sees the pawns already home; then the board in
  // the order the pawns left the yard.
  const auto put = [&](int p, PawnPlace expected) -> ludo::Result<void> {
    const TablePawn& pawn = record.pawns[static_cast<std::size_t>(p)];
    const auto placed = state.placePawn(seat, p, static_cast<std::uint32_t>(pawn.path),
                                        static_cast<std::uint32_t>(pawn.laps), pawn.home == kTrue);
    if (!placed) return fail(fmt::format("pawn {}: {}", p, placed.error()));
    // The place is stated in the record and also follows from path, laps and home, so the two are
    // compared. A pawn said to be on the board whose numbers bring it home is refused here.
    if (state.pawn(seat, p).place != expected)
      return fail(fmt::format("pawn {} is said to be {} but stands {}", p, place_name(expected),
                              place_name(state.pawn(seat, p).place)));
    // Set after the placement so that the message's arrival is the one that stays; it decides
    // which of two pawns on one square moves first.
    state.seat(seat).pawns[static_cast<std::size_t>(p)].arrival = static_cast<std::uint32_t>(pawn.arrival);
    return {};
  };
  for (int p : finished)
    if (auto done = put(p, PawnPlace::finished); !done) return done;
  for (int p : board_order.value())
    if (auto done = put(p, PawnPlace::board); !done) return done;
  rules::socket::SeatState& own = state.seat(seat);
  // Captured pawns went back to the yard's end: its order is the message's, not the numbers'.
  for (int p : yard_order.value()) own.yard.remove(p);
  // The listed pawns are all out by now, so pushing them in turn rebuilds the message's order:
  // pawn 2 with order 0 and pawn 0 with order 1 give the list 2, 0.
  for (int p : yard_order.value()) own.yard.push(p);

  own.captureMark = mark.value();
  own.capturedOpponent = record.captured_opponent;
  own.capturedMine = record.captured_mine;
  return {};
}

}  // namespace

const char* TablePositions::status_name(MoveStatus status) {
  return status == MoveStatus::startMove ? kStartMove : kPathMove;
}

ludo::Result<MoveStatus> TablePositions::read_status(const std::string& text) {
  if (text == kStartMove) return MoveStatus::startMove;
  if (text == kPathMove) return MoveStatus::pathMove;
  return Error{fmt::format("status \"{}\" is not {} or {}", text, kStartMove, kPathMove)};
}

const char* TablePositions::stage_name(TurnStage stage) {
  for (const auto& [known, name] : kStageNames)
    if (known == stage) return name;
  // Reached only by a value that is not in the table.
  return kStageStarting;
}

ludo::Result<TurnStage> TablePositions::read_stage(const std::string& text) {
  for (const auto& [stage, name] : kStageNames)
    if (text == name) return stage;
  return Error{fmt::format("no stage of a turn is called \"{}\"", text)};
}

// Needs the state from before the move: once a pawn has left the yard, its position in the yard
// list can no longer be found.
ClientMove TablePositions::name_move(const GameState& before, const rules::socket::Move& move) {
  const rules::socket::SeatState& seat = before.seat(move.seat);
  if (move.kind == rules::socket::MoveKind::leaveYard) return {MoveStatus::startMove, place_in(seat.yard, move.pawn)};
  return {MoveStatus::pathMove, place_in(seat.board, move.pawn)};
}

ludo::Result<rules::socket::Move> TablePositions::resolve_move(const GameState& state, int seat, ClientMove named) {
  // squareMove below is given the state and a square but no seat, so the seat asking must already
  // be known to hold the turn.
  if (seat != state.turn) return Error{"that seat does not hold the turn"};
  const rules::socket::SeatState& own = state.seat(seat);
  if (named.status == MoveStatus::startMove) {
    if (named.path < 0 || named.path >= own.yard.size()) return Error{fmt::format("there is no yard pawn {}", named.path)};
    return rules::socket::Move{seat, own.yard[named.path], rules::socket::MoveKind::leaveYard};
  }
  if (named.path < 0 || named.path >= own.board.size()) return Error{fmt::format("there is no board pawn {}", named.path)};
  // A board position selects a square, not a pawn. The pawn in the resulting move is the one the
  // rules choose for that square, which matters when two stand on it.
  const rules::socket::SquareId square = own.pawns[static_cast<std::size_t>(own.board[named.path])].square;
  const auto tap = rules::socket::Rules::squareMove(state, square);
  if (!tap) return Error{"no pawn on that square can walk the die"};
  return *tap;
}

// Fills in turnuser, turns and seats only. The room id, the refusal and its reason, the stage and
// the die keep their defaults until the caller sets them. Names are indexed by seat, and a seat
// beyond their end gets an empty name.
TableStateResult TablePositions::describe(const GameState& state, const std::vector<std::string>& names) {
  const auto name = [&](int seat) {
    return static_cast<std::size_t>(seat) < names.size() ? names[static_cast<std::size_t>(seat)] : std::string();
  };
  TableStateResult message;
  message.turnuser = name(state.turn);
  message.turns = static_cast<int>(state.turnCount);
  for (int s = 0; s < state.seatCount; ++s) {
    const rules::socket::SeatState& seat = state.seat(s);
    TableSeat described{name(s), seat.captureMark ? kTrue : kFalse, seat.capturedOpponent, seat.capturedMine, {}};
    for (int p = 0; p < rules::socket::kPawnsPerSeat; ++p) {
      const rules::socket::PawnState& pawn = seat.pawns[static_cast<std::size_t>(p)];
      // The order is the position in the list that the pawn's place selects, the same number
      // in_order checks when the message is read.
      const int order = pawn.place == PawnPlace::yard    ? place_in(seat.yard, p)
                        : pawn.place == PawnPlace::board ? place_in(seat.board, p)
                                                         : 0;
      described.pawns.push_back({place_name(pawn.place), order, static_cast<int>(pawn.index),
                                 static_cast<int>(pawn.extraLaps), pawn.homeOpen ? kTrue : kFalse,
                                 static_cast<int>(pawn.arrival)});
    }
    message.seats.push_back(std::move(described));
  }
  return message;
}

// Takes the turn holder, the roll count and the seats from the message; stage, dice and the
// refusal are not looked at here. With no turn holder named, the table is created with seat 0 on
// turn.
ludo::Result<GameState> TablePositions::read(const TableStateResult& message, rules::socket::Variant variant,
                                             int seat_count, const SeatOfMember& seat_of) {
  int turn = 0;
  if (!message.turnuser.empty()) {
    const auto holder = seat_of(message.turnuser);
    if (!holder) return Error{fmt::format("the turn's member {} is not at this table", message.turnuser)};
    turn = *holder;
  }
  auto created = GameState::create(variant, seat_count, turn);
  if (!created) return Error{created.error()};
  GameState& state = created.value();
  if (message.seats.size() != static_cast<std::size_t>(seat_count))
    return Error{fmt::format("a table of {} seats is described with {}", seat_count, message.seats.size())};
  if (message.turns < 0) return Error{"the count of rolls is negative"};
  // Records are matched to seats by name, so they may come in another order than the seats. As
  // their number equals seat_count and no seat may repeat, each seat ends up described exactly
  // once.
  std::vector<bool> seen(static_cast<std::size_t>(seat_count), false);
  for (const TableSeat& record : message.seats) {
    const auto seat = seat_of(record.username);
    if (!seat || *seat < 0 || *seat >= seat_count) return Error{fmt::format("{} is not at this table", record.username)};
    if (seen[static_cast<std::size_t>(*seat)]) return Error{fmt::format("{} is described twice", record.username)};
    seen[static_cast<std::size_t>(*seat)] = true;
    if (auto placed = place_seat(state, *seat, record); !placed) return Error{placed.error()};
  }
  // The clock is not in the message, so it is recovered as the highest arrival on the table:
  // arrivals 3, 7 and 5 give 7, and a table with none gives 0.
  std::uint32_t latest = 0;
  for (int s = 0; s < seat_count; ++s)
    for (const auto& pawn : state.seat(s).pawns) latest = std::max(latest, pawn.arrival);
  state.arrivalClock = latest;
  state.turnCount = static_cast<std::uint32_t>(message.turns);
  // The name state refers to the value inside created, so moving that value out hands over
  // everything filled in above.
  return std::move(created).value();
}

}  // namespace protocol::socket
