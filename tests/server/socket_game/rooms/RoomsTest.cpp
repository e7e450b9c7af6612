// The room service on the real server over loopback, driven by the official socket.io-client:
// rooms filled and left, turns given, relayed to the others and never back, refused moves,
// reconnection, departures, and the stakes and prizes in the real account store.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RoomsFixture.h"
#include "SeededDice.h"
#include "protocol/socket/Message.h"
#include "protocol/socket/TableMessages.h"
#include "rules/socket/ComputerPlayer.h"
#include "tests/interop/Eventually.h"

namespace rooms_test {
namespace {

namespace json = boost::json;
using game_test::integer;
using game_test::text;
using std::chrono::milliseconds;

constexpr milliseconds kNow{0};  // only what has already arrived

// Checks that something was not sent follow one pattern: a later message is awaited first, usually
// through settle, and then the queue is read with kNow. Without that wait an empty queue could
// just mean the message is still on its way.
class RoomsTest : public RoomsFixture {
 protected:
  // Sends a chat from `who` and waits until every player has it: whatever the server sent anyone
  // before it has arrived by then.
  void settle(Player& who, const std::string& room, std::initializer_list<Player*> everyone) {
    who.client->emit("REQ_CHAT", message({{"roomid", room}, {"username", who.name}, {"message", "3"}}));
    // The chat also comes back to its sender, so `who` may be in this list. Reading one chat per
    // player keeps the queues level for the next settle.
    for (Player* p : everyone) {
      const auto chat = p->client->answer("REQ_CHAT_RESULT");
      ASSERT_TRUE(chat) << p->name;
      EXPECT_EQ(text(*chat, "username"), who.name);
    }
  }

  // Both tables say they are up; the first turn follows.
  json::object tables_up(Player& a, Player& b, const std::string& room) {
    for (Player* p : {&a, &b})
      p->client->emit("REQ_TURNUSER", message({{"roomid", room}, {"dice", "0"}, {"username", p->name}}));
    // The answer is read from both queues, so no old turn is left for a later check, but only a's
    // copy is returned. If it never came, the result is an empty object.
    const auto turn = a.client->answer("REQ_TURNUSER_RESULT");
    EXPECT_TRUE(b.client->answer("REQ_TURNUSER_RESULT"));
    return turn.value_or(json::object{});
  }

  struct Table {
    Player alice;
    Player bob;
    std::string room;
  };
  // alice and bob at a started two-seat table: `first` (0 alice, 1 bob) holds the first turn and
  // the dice show `faces` from then on.
  Table at_table(int stake, std::uint32_t first, std::initializer_list<int> faces = {}) {
    Table table{player("alice"), player("bob"), {}};
    table.room = start_game(table.alice, table.bob, stake);
    // The dice must be scripted before tables_up, because the first turn that answers it already
    // names the holder and carries the first face. They have an effect only if start was called
    // without dice of its own.
    dice_.script({first});
    dice_.dice(faces);
    // The first turn is consumed and dropped here, so the next REQ_TURNUSER_RESULT a test reads is
    // the one after it.
    tables_up(table.alice, table.bob, table.room);
    return table;
  }

  void hand_back(std::initializer_list<Player*> players, const std::string& room, int die) {
    // The copies are sent without waiting for an answer. Naming a single player leaves the
    // hand-back half done, which some tests need.
    for (Player* p : players)
      p->client->emit("REQ_TURNUSER",
                      message({{"roomid", room}, {"dice", std::to_string(die)}, {"username", p->name}}));
  }
};

TEST_F(RoomsTest, TwoPlayersFillARoomAndTheirTurnsAreRelayedOnlyToTheOther) {
  ASSERT_NO_FATAL_FAILURE(start());
  Player alice = player("alice");
  Player bob = player("bob");
  // This address differs from the one bob sends when he joins, so the list shows which of the two
  // the server used.
  const std::string bobs_photo = "http://127.0.0.1:5000/photos/" + std::to_string(bob.id) + "-0123456789abcdef.png";
  ASSERT_TRUE(accounts_->set_photo_url(bob.id, bobs_photo));
  const std::string room = open_room(alice, "online", 2, 100, "alice has set a challenge");

  const auto found = bob.client->ask("REQ_CHECK_ROOMS",
                                     message({{"seat_limit", "2"},
                                              {"game_mode", "classic"},
                                              {"wifi_mode", "online"},
                                              {"stake_money", "100"},
                                              {"win_money", "180"}}),
                                     "REQ_CHECK_ROOMS_RESULT");
  // The search repeats the seats, modes, stake and prize of alice's room, and so must find that
  // room.
  ASSERT_TRUE(found);
  EXPECT_EQ(text(*found, "result"), "success");
  EXPECT_EQ(text(*found, "roomID"), room);
  EXPECT_EQ(text(*found, "isBotsActive"), "1");
  EXPECT_EQ(text(*found, "botId"), "0");

  const auto listed = bob.client->ask(
      "REQ_JOIN_ROOM", message({{"username", "bob"}, {"roomID", room}, {"photo", "http://p/b.png"}}),
      "REQ_USERLIST_ROOM_RESULT");
  ASSERT_TRUE(listed);
  // Her own join already used up the first list, so this one is the list sent when bob came in.
  const auto alices = alice.client->answer("REQ_USERLIST_ROOM_RESULT");
  ASSERT_TRUE(alices);
  EXPECT_EQ(*alices, *listed) << "one list, one order, for everyone";
  const auto& members = listed->at("userlist").as_array();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(text(members[0].as_object(), "username"), "alice");
  EXPECT_EQ(text(members[1].as_object(), "username"), "bob");
  // Each member's stored picture, never the address a client sends.
  EXPECT_EQ(text(members[0].as_object(), "photo"), "");
  EXPECT_EQ(text(members[1].as_object(), "photo"), bobs_photo);
  EXPECT_EQ(text(members[1].as_object(), "level"), "0");
  for (Player* p : {&alice, &bob}) {
    const auto entered = p->client->answer("REQ_ENTER_ROOM_RESULT");
    ASSERT_TRUE(entered);
    EXPECT_EQ(text(*entered, "result"), "success");
    EXPECT_EQ(points_of(*p), kSignupPoints - 100) << "the stake is taken once the room is complete";
  }

  // Seat 0 is alice, who joined first. The faces 6 and 3 are for the first turn and for the one
  // her six earns.
  dice_.script({0});  // alice plays first
  dice_.dice({6, 3});
  const auto first = tables_up(alice, bob, room);
  EXPECT_EQ(text(first, "turnuser"), "alice");
  EXPECT_EQ(integer(first, "dice"), 6);

  // A die other than the server's, and a move the die does not allow, go nowhere.
  alice.client->emit("REQ_ROLL_DICE", message({{"roomid", room}, {"roller", "alice"}, {"dice", "5"}}));
  // Both rolls travel on one connection, in order. Had the wrong 5 been relayed, bob's first roll
  // below would read 5 and not 6.
  alice.client->emit("REQ_ROLL_DICE", message({{"roomid", room}, {"roller", "alice"}, {"dice", "6"}}));
  const auto rolled = bob.client->answer("REQ_ROLL_DICE_RESULT");
  ASSERT_TRUE(rolled);
  EXPECT_EQ(text(*rolled, "roller"), "alice");
  EXPECT_EQ(text(*rolled, "dice"), "6");
  alice.client->emit("REQ_MOVE_TOKEN",
                     message({{"roomid", room}, {"mover", "alice"}, {"path", "0"}, {"status", "pathmove"}}));
  // The pathmove before this names a pawn on the board while all of hers are still in the yard.
  // The startmove is allowed by the six, and it must be the first move bob sees.
  alice.client->emit("REQ_MOVE_TOKEN",
                     message({{"roomid", room}, {"mover", "alice"}, {"path", "1"}, {"status", "startmove"}}));
  const auto moved = bob.client->answer("REQ_MOVE_TOKEN_RESULT");
  ASSERT_TRUE(moved);
  EXPECT_EQ(text(*moved, "status"), "startmove");
  EXPECT_EQ(text(*moved, "mover"), "alice");
  EXPECT_EQ(text(*moved, "path"), "1");

  // One device's copy of the hand-back is not enough; the six keeps the turn with alice.
  hand_back({&alice}, room, 6);
  ASSERT_NO_FATAL_FAILURE(settle(alice, room, {&alice, &bob}));
  EXPECT_FALSE(bob.client->answer("REQ_TURNUSER_RESULT", kNow));
  // With bob's copy the pair is complete, and only now is the next turn given: alice again, with
  // the second scripted face, 3.
  hand_back({&bob}, room, 6);
  for (Player* p : {&alice, &bob}) {
    const auto again = p->client->answer("REQ_TURNUSER_RESULT");
    ASSERT_TRUE(again);
    EXPECT_EQ(text(*again, "turnuser"), "alice");
    EXPECT_EQ(integer(*again, "dice"), 3);
  }
  // This second settle comes after the new turn, so the checks below also cover a late relay or a
  // turn given twice.
  ASSERT_NO_FATAL_FAILURE(settle(bob, room, {&alice, &bob}));
  EXPECT_FALSE(alice.client->answer("REQ_ROLL_DICE_RESULT", kNow)) << "relays never go back to the sender";
  EXPECT_FALSE(alice.client->answer("REQ_MOVE_TOKEN_RESULT", kNow));
  EXPECT_FALSE(bob.client->answer("REQ_MOVE_TOKEN_RESULT", kNow)) << "the refused move was not relayed";
  EXPECT_FALSE(bob.client->answer("REQ_TURNUSER_RESULT", kNow)) << "the turn was given once";
}

TEST_F(RoomsTest, OddValuesInTheMovesOfAGameAreRefusedAndTheGameGoesOnAsTheRulesSay) {
  ASSERT_NO_FATAL_FAILURE(start());
  Table t = at_table(100, 0, {6, 3});
  // From the player whose turn it is, in her room: only what the values say is odd.
  const json::value odd[] = {42, -1, 1.5e308, true, nullptr, json::array{6}, json::object{{"dice", "6"}},
                             "", "-1", "7", "99999999999999999999", "6abc", "\"6\"", json::string(4000, '6')};
  // Four events with 14 values each make 56 messages, sent on alice's own connection while she
  // holds the turn.
  for (const char* event : {"REQ_TURNUSER", "REQ_ROLL_DICE", "REQ_MOVE_TOKEN", "REQ_AUTO"}) {
    for (const json::value& value : odd) {
      json::object data;
      // The same odd value goes into each of the value fields, whichever of them the event reads.
      for (const char* key : {"dice", "path", "status", "auto"}) data[key] = value;
      // The names and the room are right, so a refusal can't be put down to a wrong player or
      // room.
      for (const char* key : {"username", "roller", "mover", "turnuser", "user"}) data[key] = "alice";
      data["roomid"] = t.room;
      t.alice.client->emit(event, data);
      std::this_thread::sleep_for(milliseconds(25));  // below the flood limit
    }
  }
  // Alice's chat getting through also shows that the odd messages cost her neither her connection
  // nor her place in the room.
  ASSERT_NO_FATAL_FAILURE(settle(t.alice, t.room, {&t.alice, &t.bob}));
  EXPECT_FALSE(t.bob.client->answer("REQ_ROLL_DICE_RESULT", kNow)) << "an odd roll was relayed";
  EXPECT_FALSE(t.bob.client->answer("REQ_MOVE_TOKEN_RESULT", kNow)) << "an odd move was relayed";
  EXPECT_FALSE(t.bob.client->answer("REQ_TURNUSER_RESULT", kNow)) << "an odd copy moved the turn";

  // The turn is still alice's six: her roll and her move go to bob, and the six keeps her turn.
  t.alice.client->emit("REQ_ROLL_DICE", message({{"roomid", t.room}, {"roller", "alice"}, {"dice", "6"}}));
  const auto rolled = t.bob.client->answer("REQ_ROLL_DICE_RESULT");
  ASSERT_TRUE(rolled);
  EXPECT_EQ(text(*rolled, "dice"), "6");
  t.alice.client->emit("REQ_MOVE_TOKEN",
                       message({{"roomid", t.room}, {"mover", "alice"}, {"path", "1"}, {"status", "startmove"}}));
  ASSERT_TRUE(t.bob.client->answer("REQ_MOVE_TOKEN_RESULT"));
  // The next face must be 3. If one of the odd messages had moved the turn on, that face would
  // already have been used.
  hand_back({&t.alice, &t.bob}, t.room, 6);
  for (Player* p : {&t.alice, &t.bob}) {
    const auto next = p->client->answer("REQ_TURNUSER_RESULT");
    ASSERT_TRUE(next);
    EXPECT_EQ(text(*next, "turnuser"), "alice");
    EXPECT_EQ(integer(*next, "dice"), 3);
  }
  // Each balance is 1000 - 100 = 900: the stake went once and the odd messages paid or charged
  // nothing.
  EXPECT_EQ(points_of(t.alice), kSignupPoints - 100);
  EXPECT_EQ(points_of(t.bob), kSignupPoints - 100);
}

TEST_F(RoomsTest, ARefusedRollOrMoveIsAnsweredWithTheServersTableToItsSenderOnly) {
  ASSERT_NO_FATAL_FAILURE(start());
  Table t = at_table(100, 0, {6, 3});
  // What the refused sender gets, read as its device reads it.
  const auto table_state = [&](Player& who) {
    // Each call takes one TABLE_STATE off the player's queue, so the number of calls has to match
    // the number of refusals. If none came or it can't be read, a default state is returned and
    // the test's own checks fail on it.
    const auto sent = who.client->answer("TABLE_STATE");
    EXPECT_TRUE(sent) << who.name << " got no table";
    const auto read = protocol::socket::read<protocol::socket::TableStateResult>(sent.value_or(json::object{}));
    EXPECT_TRUE(read) << (read ? "" : read.error());
    return read.value_or(protocol::socket::TableStateResult{});
  };
  const auto place_of = [](const protocol::socket::TableStateResult& state, int seat, int pawn) {
    // The checked at() throws when the state has no such seat or pawn, so a short table fails the
    // test and does not read out of range.
    return state.seats.at(static_cast<std::size_t>(seat)).pawns.at(static_cast<std::size_t>(pawn)).place;
  };

  t.alice.client->emit("REQ_ROLL_DICE", message({{"roomid", t.room}, {"roller", "alice"}, {"dice", "5"}}));
  const auto wrong_die = table_state(t.alice);
  // The refusal leaves the turn as it was: still the roll stage, still alice, still the server's
  // 6. Only the reason mentions the 5 she sent.
  EXPECT_EQ(wrong_die.refused, "REQ_ROLL_DICE");
  EXPECT_EQ(wrong_die.stage, protocol::socket::kStageRoll);
  EXPECT_EQ(wrong_die.turnuser, "alice");
  EXPECT_EQ(wrong_die.dice, 6);
  EXPECT_EQ(std::to_string(wrong_die.roomid), t.room);
  EXPECT_NE(wrong_die.reason.find("not 5"), std::string::npos) << wrong_die.reason;
  // The size is asserted first because seats[1] is indexed right after it.
  ASSERT_EQ(wrong_die.seats.size(), 2u);
  EXPECT_EQ(wrong_die.seats[1].username, "bob");
  EXPECT_EQ(place_of(wrong_die, 0, 0), protocol::socket::kInYard);

  // A refused roll does not use up the turn, so the right die is still accepted and brings the
  // table to the move stage.
  t.alice.client->emit("REQ_ROLL_DICE", message({{"roomid", t.room}, {"roller", "alice"}, {"dice", "6"}}));
  ASSERT_TRUE(t.bob.client->answer("REQ_ROLL_DICE_RESULT"));
  t.alice.client->emit("REQ_MOVE_TOKEN",
                       message({{"roomid", t.room}, {"mover", "alice"}, {"path", "0"}, {"status", "pathmove"}}));
  const auto no_pawn = table_state(t.alice);
  // No pawn of alice's is on the board yet, so a pathmove for path 0 has nothing to move. The
  // table stays at the move stage with the same six.
  EXPECT_EQ(no_pawn.refused, "REQ_MOVE_TOKEN");
  EXPECT_EQ(no_pawn.stage, protocol::socket::kStageMove);
  EXPECT_EQ(no_pawn.dice, 6);

  t.alice.client->emit("REQ_MOVE_TOKEN",
                       message({{"roomid", t.room}, {"mover", "alice"}, {"path", "1"}, {"status", "startmove"}}));
  ASSERT_TRUE(t.bob.client->answer("REQ_MOVE_TOKEN_RESULT"));
  // A second move for one roll, and a roll out of turn: both see the turn being handed back,
  // with the six keeping it for alice.
  t.alice.client->emit("REQ_MOVE_TOKEN",
                       message({{"roomid", t.room}, {"mover", "alice"}, {"path", "0"}, {"status", "startmove"}}));
  const auto played = table_state(t.alice);
  EXPECT_EQ(played.stage, protocol::socket::kStageHandBack);
  EXPECT_EQ(played.turnuser, "alice");
  // The accepted startmove named path 1 while all her pawns were in the yard, so it was pawn 1
  // that came out. As the only pawn on the board it has path 0 there.
  EXPECT_EQ(place_of(played, 0, 1), protocol::socket::kOnBoard);
  EXPECT_EQ(played.seats[0].pawns[1].path, 0);
  // Bob is refused although his message is well formed, because the turn is not his. Reading his
  // table here leaves his queue empty for the check below.
  t.bob.client->emit("REQ_ROLL_DICE", message({{"roomid", t.room}, {"roller", "bob"}, {"dice", "3"}}));
  EXPECT_EQ(table_state(t.bob).stage, protocol::socket::kStageHandBack);

  ASSERT_NO_FATAL_FAILURE(settle(t.alice, t.room, {&t.alice, &t.bob}));
  EXPECT_FALSE(t.bob.client->answer("TABLE_STATE", kNow)) << "the table goes to the refused sender only";
  // Alice was refused three times and has read three tables, so a further one would be an extra.
  EXPECT_FALSE(t.alice.client->answer("TABLE_STATE", kNow));
  EXPECT_FALSE(t.bob.client->answer("REQ_MOVE_TOKEN_RESULT", kNow)) << "the refused move was not relayed";
}

TEST_F(RoomsTest, PauseAutoAndChatGoWhereTheyShould) {
  ASSERT_NO_FATAL_FAILURE(start());
  // The names refer to the parts of the returned table. No faces are scripted because nobody rolls
  // here, and with a stake of 0 no points are involved.
  auto [alice, bob, room] = at_table(0, 0);
  // Alice holds the turn, so these messages of bob's also show that pausing and the auto switch do
  // not depend on whose turn it is.
  bob.client->emit("REQ_PAUSE", message({{"roomid", room}}));
  bob.client->emit("REQ_AUTO", message({{"roomid", room}, {"user", "bob"}, {"auto", "True"}}));
  bob.client->emit("REQ_RESUME", message({{"roomid", room}}));
  const auto paused = alice.client->answer("REQ_PAUSE_RESULT");
  ASSERT_TRUE(paused);
  EXPECT_EQ(text(*paused, "roomid"), room);
  const auto automatic = alice.client->answer("REQ_AUTO_RESULT");
  ASSERT_TRUE(automatic);
  EXPECT_EQ(text(*automatic, "user"), "bob");
  EXPECT_EQ(text(*automatic, "auto"), "True");
  EXPECT_TRUE(alice.client->answer("REQ_RESUME_RESULT"));
  bob.client->emit("REQ_CHAT", message({{"roomid", room}, {"username", "bob"}, {"message", "Well played."}}));
  // Chat is the exception to the relays above: the sender gets it too.
  for (Player* p : {&alice, &bob}) {
    const auto chat = p->client->answer("REQ_CHAT_RESULT");
    ASSERT_TRUE(chat);
    EXPECT_EQ(text(*chat, "result"), "success");
    EXPECT_EQ(text(*chat, "message"), "Well played.");
  }
  // No settle is needed: bob sent the chat after these three messages and has already read its
  // answer.
  EXPECT_FALSE(bob.client->answer("REQ_PAUSE_RESULT", kNow));
  EXPECT_FALSE(bob.client->answer("REQ_AUTO_RESULT", kNow));
  EXPECT_FALSE(bob.client->answer("REQ_RESUME_RESULT", kNow));
}

TEST_F(RoomsTest, RequestsForAnotherAccountOrWithTermsNotOfferedAreRefused) {
  ASSERT_NO_FATAL_FAILURE(start());
  Player alice = player("alice");
  Player bob = player("bob");
  // Two members in a room for four keep it waiting, so no game starts while the requests below are
  // tried.
  const std::string room = open_room(alice, "privateRoom", 4, 50, "1234567");
  join(bob, room);

  struct Case {
    const char* why;
    json::object request;
  };
  const auto create = [](std::string user, std::string title, std::string seats, std::string wifi,
                         std::string stake, std::string prize) {
    return message({{"username", user},
                    {"room_title", title},
                    {"seat_limit", seats},
                    {"status", "ready"},
                    {"game_mode", "quick"},
                    {"wifi_mode", wifi},
                    {"stake_money", stake},
                    {"win_money", prize}});
  };
  // The first four rows each change one thing in a request by bob with title 7654321, four seats,
  // stake 50 and prize 90, so the text beside a row names what should be refused.
  const std::vector<Case> refused = {
      {"another account", create("alice", "7654321", "4", "privateRoom", "50", "90")},
      {"a private title that is no code", create("bob", "12345", "4", "privateRoom", "50", "90")},
      {"three seats", create("bob", "7654321", "3", "privateRoom", "50", "90")},
      {"a prize above the table's", create("bob", "7654321", "4", "privateRoom", "50", "100")},
      {"a stake not offered", create("bob", "7654321", "4", "privateRoom", "60", "100")},
      {"a local mode", create("bob", "", "2", "offline", "0", "0")},
  };
  // Comparing the count afterwards catches a request that is answered with a refusal but opens a
  // room all the same.
  const std::size_t rooms_before = rooms_->room_count();
  for (const Case& c : refused) {
    const auto answer = bob.client->ask("REQ_CREATE_ROOM", c.request, "REQ_CREATE_ROOM_RESULT");
    ASSERT_TRUE(answer) << c.why;
    EXPECT_NE(text(*answer, "result"), "success") << c.why;
    EXPECT_FALSE(text(*answer, "message").empty()) << c.why;
  }
  EXPECT_EQ(rooms_->room_count(), rooms_before);

  // Leaving and rolling in someone else's name change nothing.
  const auto not_yours = bob.client->ask("REQ_LEAVE_ROOM", message({{"roomid", room}, {"username", "alice"}}),
                                         "REQ_LEAVE_ROOM_RESULT");
  // The request came over bob's connection but named alice, so the refusal goes to bob and alice
  // keeps her seat.
  ASSERT_TRUE(not_yours);
  EXPECT_NE(text(*not_yours, "result"), "success");
  EXPECT_FALSE(not_yours->contains("username")) << "the lobby would take it for a departure";

  // A private room's terms by its number; anything else reads as no room.
  const auto info = bob.client->ask("REQ_ROOM_INFO", message({{"roomID", room}}), "REQ_ROOM_INFO_RESULT");
  ASSERT_TRUE(info);
  // These are the terms open_room sent for alice's room. The prize of 90 is what the default terms
  // give for a stake of 50.
  EXPECT_EQ(integer(*info, "seatlimit"), 4);
  EXPECT_EQ(text(*info, "gamemode"), "classic");
  EXPECT_EQ(text(*info, "stakemoney"), "50");
  EXPECT_EQ(text(*info, "winmoney"), "90");
  const auto none = bob.client->ask("REQ_ROOM_INFO", message({{"roomID", "1"}}), "REQ_ROOM_INFO_RESULT");
  ASSERT_TRUE(none);
  // A number with no room behind it still gets an answer of the same kind, and a seat limit of 0
  // is what tells the two apart.
  EXPECT_EQ(integer(*none, "seatlimit"), 0);

  // Not signed in: the search says so, with the bot settings the lobby always stores.
  auto stranger = GameClient::connect(port_);
  // Connecting without an auth payload leaves this client bound to no account.
  ASSERT_TRUE(stranger);
  const auto check = stranger->ask("REQ_CHECK_ROOMS",
                                   message({{"seat_limit", "2"},
                                            {"game_mode", "classic"},
                                            {"wifi_mode", "online"},
                                            {"stake_money", "0"},
                                            {"win_money", "0"}}),
                                   "REQ_CHECK_ROOMS_RESULT");
  ASSERT_TRUE(check);
  EXPECT_NE(text(*check, "result"), "success");
  EXPECT_EQ(text(*check, "isBotsActive"), "1");
  EXPECT_FALSE(check->contains("roomID"));
}

TEST_F(RoomsTest, ALeaveIsRelayedAndTheListSentAgainWhileTheRoomWaits) {
  ASSERT_NO_FATAL_FAILURE(start());
  Player alice = player("alice");
  Player bob = player("bob");
  Player carol = player("carol");
  // Three of the four seats get filled, so the room never completes and no stake falls due.
  const std::string room = open_room(alice, "privateRoom", 4, 100, "1000000");
  join(bob, room);
  join(carol, room);
  bob.client->emit("REQ_LEAVE_ROOM", message({{"roomid", room}, {"username", "bob"}}));
  for (Player* p : {&alice, &carol}) {
    const auto relayed = p->client->answer("REQ_LEAVE_ROOM_RESULT");
    ASSERT_TRUE(relayed) << p->name;
    EXPECT_EQ(text(*relayed, "result"), "success");
    EXPECT_EQ(text(*relayed, "username"), "bob");
    // The lists of the joins come first; the last one is the room after the leave.
    std::vector<std::string> names;
    // Alice still has the lists from bob's and carol's joins in her queue, while carol has read
    // hers. The loop skips the older lists, and if the expected one never comes, the assertion
    // inside ends it.
    while (names != std::vector<std::string>{"alice", "carol"}) {
      const auto list = p->client->answer("REQ_USERLIST_ROOM_RESULT");
      ASSERT_TRUE(list) << p->name << " never got the list without bob";
      names.clear();
      for (const auto& member : list->at("userlist").as_array())
        names.push_back(text(member.as_object(), "username"));
    }
  }
  ASSERT_NO_FATAL_FAILURE(settle(alice, room, {&alice, &carol}));
  EXPECT_FALSE(bob.client->answer("REQ_LEAVE_ROOM_RESULT", kNow)) << "not back to the leaver";
  EXPECT_FALSE(bob.client->answer("REQ_CHAT_RESULT", kNow)) << "no longer in the room";
  EXPECT_EQ(points_of(bob), kSignupPoints) << "nothing is taken before the room is complete";
}

TEST_F(RoomsTest, WhoCannotPayTheStakeIsTurnedAway) {
  ASSERT_NO_FATAL_FAILURE(start());
  Player alice = player("alice");
  Player bob = player("bob");
  // 1000 - 950 leaves bob 50, half of the stake of 100 he would need.
  ASSERT_TRUE(accounts_->change_points({bob.id, -950, "spin", "test:drain"}));
  const std::string room = open_room(alice, "online", 2, 100, "alice has set a challenge");
  const auto refused =
      bob.client->ask("REQ_JOIN_ROOM", message({{"username", "bob"}, {"roomID", room}, {"photo", ""}}),
                      "REQ_ENTER_ROOM_RESULT");
  // A refused join is answered with REQ_ENTER_ROOM_RESULT, the event that otherwise announces a
  // complete room, so the result field has to be read.
  ASSERT_TRUE(refused);
  EXPECT_NE(text(*refused, "result"), "success");
  EXPECT_EQ(points_of(bob), 50);
  // Alice has paid nothing either, because the room never became complete.
  EXPECT_EQ(points_of(alice), kSignupPoints);
  const auto again =
      alice.client->ask("REQ_JOIN_ROOM", message({{"username", "alice"}, {"roomID", room}, {"photo", ""}}),
                        "REQ_ENTER_ROOM_RESULT");
  // Being told that she is already inside shows that turning bob away did not cost alice her seat.
  ASSERT_TRUE(again);
  EXPECT_EQ(text(*again, "message"), "You are already in this room");
}

// Plays the game to its end the way two devices would: the holder rolls the server's die and
// makes the automatic choice, the other sees both, and both hand back. The winner.
std::string play_out(Player& a, Player& b, const std::string& room, json::object turn) {
  // This local game follows the same rules beside the server's and starts with the seat that holds
  // the first turn. Seat 0 is a, so a must be the player who opened the room.
  auto state =
      rules::socket::GameState::create(rules::socket::Variant::classic, 2, text(turn, "turnuser") == a.name ? 0 : 1).value();
  // The limit makes a game that never finishes end with "no winner" and not run forever.
  for (int turns = 0; turns < 5000; ++turns) {
    const int die = static_cast<int>(integer(turn, "dice").value_or(0));
    const int seat = text(turn, "turnuser") == a.name ? 0 : 1;
    // The local game worked out this seat from the moves so far, so a server that gives the turn
    // to the wrong player shows up on the very turn it happens.
    EXPECT_EQ(state.turn, seat) << "the server gives the turn where the rules do";
    Player& holder = seat == 0 ? a : b;
    Player& other = seat == 0 ? b : a;
    holder.client->emit("REQ_ROLL_DICE",
                        message({{"roomid", room}, {"roller", holder.name}, {"dice", std::to_string(die)}}));
    // Failures come back as text in place of a name; the caller prints it when it is neither alice
    // nor bob.
    if (!other.client->answer("REQ_ROLL_DICE_RESULT")) return "no roll relayed";
    EXPECT_TRUE(rules::socket::Rules::rollInPlace(state, die));
    // After a roll that does not leave the game waiting for a move, no move is sent and both go
    // straight to the hand-back.
    if (state.phase == rules::socket::Phase::awaitingMove) {
      const rules::socket::Move move = *rules::socket::ComputerPlayer::choose(state);
      const bool leaving = move.kind == rules::socket::MoveKind::leaveYard;
      // The path in a move is a position in the yard or board list, not a pawn number. If the
      // board list were {2, 0}, moving pawn 0 would send path 1. It has to be looked up before the
      // move is applied, since applying it changes these lists, and the pawn must be in the list
      // chosen here.
      const auto& list = leaving ? state.seat(seat).yard : state.seat(seat).board;
      int path = 0;
      while (list[path] != move.pawn) ++path;
      holder.client->emit("REQ_MOVE_TOKEN", message({{"roomid", room},
                                                     {"mover", holder.name},
                                                     {"path", std::to_string(path)},
                                                     {"status", leaving ? "startmove" : "pathmove"}}));
      if (!other.client->answer("REQ_MOVE_TOKEN_RESULT")) return "no move relayed";
      const auto events = rules::socket::Rules::applyInPlace(state, move);
      EXPECT_TRUE(events);
      // The winning move ends the game at once, so nothing is handed back and no further turn is
      // awaited.
      if (events && events->winner) return holder.name;
    }
    // By now state.turn is the next seat. After a 3 that leaves the turn with the same seat the
    // devices report 6; after a 3 that passes it on they report 3.
    const int reported = state.turn == seat ? 6 : die;  // a device reports 6 when the seat plays again
    for (Player* p : {&a, &b})
      p->client->emit("REQ_TURNUSER",
                      message({{"roomid", room}, {"dice", std::to_string(reported)}, {"username", p->name}}));
    // Both queues give up one turn per round. If b's were left unread, the next round would read
    // an old one.
    const auto next = a.client->answer("REQ_TURNUSER_RESULT");
    if (!next || !b.client->answer("REQ_TURNUSER_RESULT")) return "no next turn";
    turn = *next;
  }
  return "no winner";
}

TEST_F(RoomsTest, AWholeGameRefereedOnTheServerPaysItsWinnerOnce) {
  // A whole game needs far more faces than a script would list, so dice with a fixed seed replace
  // the fixture's own.
  ASSERT_NO_FATAL_FAILURE(start({}, std::make_shared<SeededDice>(7)));
  Player alice = player("alice");
  Player bob = player("bob");
  const std::string room = start_game(alice, bob, 500);
  // The tables come up first, as an argument, and the turn that returns starts the game.
  const std::string winner = play_out(alice, bob, room, tables_up(alice, bob, room));
  ASSERT_TRUE(winner == "alice" || winner == "bob") << winner;
  Player& won = winner == "alice" ? alice : bob;
  Player& lost = winner == "alice" ? bob : alice;
  // The tables end the game themselves; the server's answer to their leaving changes nothing.
  for (Player* p : {&alice, &bob}) {
    p->client->emit("Game_Fore_End", message({{"roomid", room}}));
    p->client->emit("REQ_LEAVE_ROOM", message({{"roomid", room}, {"username", p->name}}));
  }
  // The test reads no answer to these leaves, so it polls until the room is gone and looks at the
  // balances only then.
  ASSERT_TRUE(interop::eventually([&] { return rooms_->room_count() == 0; }, game_test::kWait));
  // The winner has 1000 - 500 + 900 = 1400 and the loser 500. A second payment would make it 2300.
  EXPECT_EQ(points_of(won), kSignupPoints - 500 + 900);
  EXPECT_EQ(points_of(lost), kSignupPoints - 500);
  const auto won_profile = accounts_->find_by_id(won.id).value();
  const auto lost_profile = accounts_->find_by_id(lost.id).value();
  EXPECT_EQ(won_profile->stats.online_played, 1);
  EXPECT_EQ(won_profile->stats.online_won, 1);
  EXPECT_EQ(lost_profile->stats.online_played, 1);
  EXPECT_EQ(lost_profile->stats.online_won, 0);
}

TEST_F(RoomsTest, LeavingMidGameEndsItForTheOneLeftWhoTakesThePrize) {
  ASSERT_NO_FATAL_FAILURE(start());
  auto [alice, bob, room] = at_table(100, 0);
  // Bob leaves while the turn is alice's, so the game must end even though nobody was waiting for
  // him to play.
  bob.client->emit("REQ_LEAVE_ROOM", message({{"roomid", room}, {"username", "bob"}}));
  const auto left = alice.client->answer("REQ_LEAVE_ROOM_RESULT");
  ASSERT_TRUE(left);
  EXPECT_EQ(text(*left, "username"), "bob");
  // Waiting for GAME_END puts the balance checks below after the end of the game.
  EXPECT_TRUE(alice.client->answer("GAME_END"));
  // Alice ends with 1000 - 100 + 180 = 1080. Bob stays at 900, because a stake is not given back
  // to someone who leaves a running game.
  EXPECT_EQ(points_of(alice), kSignupPoints - 100 + 180);
  EXPECT_EQ(points_of(bob), kSignupPoints - 100);
  EXPECT_FALSE(bob.client->answer("GAME_END", kNow));
  // Leaving does not keep the game off the record: it counts as played for bob too.
  EXPECT_EQ(accounts_->find_by_id(bob.id).value()->stats.online_played, 1);
}

TEST_F(RoomsTest, AReconnectedTableGetsTheTurnItMissedAndTheGameWaitsForIt) {
  ASSERT_NO_FATAL_FAILURE(start());
  auto [alice, bob, room] = at_table(0, 0, {6, 2});
  alice.client->emit("REQ_ROLL_DICE", message({{"roomid", room}, {"roller", "alice"}, {"dice", "6"}}));
  alice.client->emit("REQ_MOVE_TOKEN",
                     message({{"roomid", room}, {"mover", "alice"}, {"path", "0"}, {"status", "startmove"}}));
  // Bob must have the move before he drops, so that the only thing missing from him is his copy of
  // the hand-back.
  ASSERT_TRUE(bob.client->answer("REQ_MOVE_TOKEN_RESULT"));
  // Destroying the client closes its connection, and the fixture's close hook passes that on to
  // the room service.
  bob.client.reset();  // gone before its table handed back
  ASSERT_TRUE(alice.client->answer("REQ_PAUSE_RESULT")) << "alice sees bob away";
  hand_back({&alice}, room, 6);
  ASSERT_NO_FATAL_FAILURE(settle(alice, room, {&alice}));
  EXPECT_FALSE(alice.client->answer("REQ_TURNUSER_RESULT", kNow)) << "no turn while bob is away";

  // The new connection carries the same account in its auth payload, but it is the RECONNECTED
  // message with the room number that brings bob back to his table.
  bob.client = connect_as(bob);
  ASSERT_TRUE(bob.client);
  bob.client->emit("RECONNECTED", message({{"roomid", room}, {"username", "bob"}, {"old_socketID", "old"}}));
  // Bob gets the turn still being handed back, alice's 6, and not the next face, 2, which has to
  // wait for his copy.
  const auto turn = bob.client->answer("REQ_TURNUSER_RESULT");
  ASSERT_TRUE(turn);
  EXPECT_EQ(text(*turn, "turnuser"), "alice");
  EXPECT_EQ(integer(*turn, "dice"), 6);
  // Both players get the last move, alice's pawn leaving the yard, so that both tables can be
  // brought to the same position.
  for (Player* p : {&bob, &alice}) {
    const auto state = p->client->answer("RECONNECT_RESULT");
    ASSERT_TRUE(state) << p->name;
    EXPECT_EQ(integer(*state, "roomid"), std::stoll(room));
    EXPECT_EQ(text(*state, "reconnecter"), "bob");
    EXPECT_EQ(text(*state, "mover"), "alice");
    EXPECT_EQ(text(*state, "status"), "startmove");
    EXPECT_EQ(text(*state, "path"), "0");
  }
  // Alice does not send her copy again: the one from while bob was away still counts, and his
  // completes the pair.
  hand_back({&bob}, room, 6);
  for (Player* p : {&alice, &bob}) {
    const auto next = p->client->answer("REQ_TURNUSER_RESULT");
    ASSERT_TRUE(next) << p->name;
    EXPECT_EQ(text(*next, "turnuser"), "alice");
    EXPECT_EQ(integer(*next, "dice"), 2);
  }

  const auto gone = bob.client->ask(
      "RECONNECTED", message({{"roomid", "1"}, {"username", "bob"}, {"old_socketID", ""}}), "EXIT_GAME");
  EXPECT_TRUE(gone) << "a table whose game is gone is told to leave";
}

TEST_F(RoomsTest, AMemberAwayPastTheGraceCountsAsGone) {
  socket_game::RoomConfig config;
  // A grace of 300 ms keeps the test short. It has to be set before start, which hands the config
  // to the room service.
  config.reconnect_grace = milliseconds(300);
  ASSERT_NO_FATAL_FAILURE(start(config));
  auto [alice, bob, room] = at_table(50, 1);  // bob plays first, and drops
  bob.client.reset();
  // Dropping out first pauses the game for alice. Once the grace is over she gets the resume, and
  // then the same leave message and GAME_END as when a player leaves on request.
  ASSERT_TRUE(alice.client->answer("REQ_PAUSE_RESULT"));
  ASSERT_TRUE(alice.client->answer("REQ_RESUME_RESULT"));
  const auto left = alice.client->answer("REQ_LEAVE_ROOM_RESULT");
  ASSERT_TRUE(left);
  EXPECT_EQ(text(*left, "username"), "bob");
  EXPECT_TRUE(alice.client->answer("GAME_END"));
  // 1000 - 50 + 90 = 1040: the prize is paid just as if bob had left himself.
  EXPECT_EQ(points_of(alice), kSignupPoints - 50 + 90);
}

}  // namespace
}  // namespace rooms_test
