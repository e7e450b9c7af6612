// What the devices of a contest table put in their room: the start record, the shared bot
// values, the match key, and the shapes of event content a receiver accepts.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/contest/rooms/RoomEvents.h"
#include "app/contest/rooms/RoomProperties.h"
#include "app/contest/rooms/StartRecord.h"

namespace {

using contest::StartRecord;

// Checks the conversions between a table's values and what travels through the room, without any
// device or hub. Values are written and read back and must come out the same, with bot delays
// allowed a small rounding. The readers are then given damaged input, for which they must return a
// shorter or empty result, or no value at all.
TEST(StartRecord, TravelsWholeAndKeepsOnlySeatsEveryListHas) {
  const StartRecord sent{{"master", "_BOT1", "guest"}, {"Me", "Asha", "Player"}, {"3", "7", "https://x/p.png"}, {"1", "0", "2"}};
  const StartRecord back = StartRecord::Decode(boost::json::parse(boost::json::serialize(sent.Encode())));
  EXPECT_EQ(back.ids, sent.ids);
  EXPECT_EQ(back.name, sent.name);
  EXPECT_EQ(back.avatar, sent.avatar);
  EXPECT_EQ(back.photonid, sent.photonid);

  // The name list has two entries, and the third photonid is a number instead of a string, so only
  // the first two seats are complete in every list.
  const auto uneven = boost::json::parse(R"({"ids":["a","b","c"],"name":["A","B"],"avatar":["1","2","3"],"photonid":["1","2",3]})");
  const StartRecord cut = StartRecord::Decode(uneven);
  EXPECT_EQ(cut.ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cut.photonid, (std::vector<std::string>{"1", "2"}));
  // Content that is no object, or an object lacking some of the lists, gives a record of no seats.
  EXPECT_EQ(StartRecord::Decode(boost::json::value("ids")).seats(), 0u);
  EXPECT_EQ(StartRecord::Decode(boost::json::parse(R"({"ids":["a"]})")).seats(), 0u);
}

TEST(BotValues, EveryDeviceReadsWhatTheCreatorWrote) {
  ludo::Random random(5);
  const auto drawn = contest::BotValues::Draw(20, random);
  // Asking for 20 yields five times as many dice and delays.
  ASSERT_EQ(drawn.dice.size(), 100u);
  ASSERT_EQ(drawn.delays.size(), 100u);
  const std::string text = drawn.Write();
  EXPECT_EQ(text.find(' '), std::string::npos);
  const auto read = contest::BotValues::Read(text);
  EXPECT_EQ(read.dice, drawn.dice);
  ASSERT_EQ(read.delays.size(), drawn.delays.size());
  // The text form rounds the delays, so they match only to within half a thousandth, whereas the
  // dice must match exactly.
  for (std::size_t k = 0; k < read.delays.size(); ++k) EXPECT_NEAR(read.delays[k], drawn.delays[k], 0.0005);
  // The seed must survive reading and rewriting despite that rounding, or devices could derive
  // different tables from the same values. The room's name takes part too, so equal values in two
  // rooms give different seeds.
  EXPECT_EQ(contest::TableSeedOf(text, "room-1"), contest::TableSeedOf(read.Write(), "room-1"));
  EXPECT_NE(contest::TableSeedOf(text, "room-1"), contest::TableSeedOf(text, "room-2"));
  // Reading the dice stops at the first entry that is no number, so the 4 after the x is dropped
  // as well.
  const auto broken = contest::BotValues::Read("1,2,x,4;2.1,2.5");
  EXPECT_EQ(broken.dice, (std::vector<int>{1, 2}));
  EXPECT_TRUE(contest::BotValues::Read("no separator").delays.empty());
}

TEST(MatchKey, RunsModeTypeAndStakeTogether) {
  using contest::MyGameType;
  using rules::contest::Variant;
  EXPECT_EQ(contest::MatchKey(Variant::classic, MyGameType::TwoPlayer, 10), "ClassicTwoPlayer10");
  // A fractional stake keeps its decimals while a whole one is written without any, as in the 10
  // above.
  EXPECT_EQ(contest::MatchKey(Variant::master, MyGameType::FourPlayer, 2.5), "MasterFourPlayer2.5");
  EXPECT_EQ(contest::MatchKey(Variant::quick, MyGameType::comp, 0), "Quickcomp0");
}

TEST(EventContent, OnlyAnIdAndAPayloadReadAsIdentified) {
  const auto good = contest::ReadIdentified(contest::MakeIdentified("12_3471", 2));
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->eventId, "12_3471");
  EXPECT_EQ(contest::SenderOf(good->eventId), "3471");
  EXPECT_EQ(contest::ReadNumber(good->payload), 2);
  // In turn: no array, an id that is a number, no payload, one element too many, and null.
  for (const char* odd : {R"("12_3471")", R"([12, 2])", R"(["12_3471"])", R"(["a", 1, 2])", "null"})
    EXPECT_FALSE(contest::ReadIdentified(boost::json::parse(odd)).has_value()) << odd;
  EXPECT_EQ(contest::SenderOf("nounderscore"), "");
  EXPECT_EQ(contest::ReadWhole("3"), 3);
  // The whole text must be a number; leading digits, as in "3a", are not enough.
  for (const char* odd : {"", "3a", " 3", "x"}) EXPECT_FALSE(contest::ReadWhole(odd).has_value()) << odd;
  EXPECT_FALSE(contest::ReadNumber(boost::json::value(1.5)).has_value());
  // An empty field between two separators is kept, so the fields after it keep their positions.
  EXPECT_EQ(contest::SplitText("a;;b"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
