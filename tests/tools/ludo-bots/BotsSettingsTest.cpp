// The command line of ludo-bots: what each flag accepts and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ludo-bots/BotsSettings.h"

namespace {

// The argument pointers point into the strings of the by-value copy, which live until the call
// returns. The program name is inserted before they are taken, since a later insert could move the
// strings and leave the pointers dangling.
bots::ParseOutcome Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ludo-bots");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  return bots::parse_command_line(static_cast<int>(argv.size()), argv.data());
}

TEST(BotsSettings, ReadsEveryFlag) {
  const auto parsed = Parse({"--server", "10.0.0.5:6000", "--games", "200", "--seats", "mixed", "--variant", "arrow",
                             "--stake", "100", "--rounds", "3", "--fps", "30", "--speed", "4", "--seconds", "90",
                             "--seed", "9", "--io-threads", "0", "--tick-threads", "3"});
  ASSERT_TRUE(parsed.settings) << parsed.message;
  const auto& s = *parsed.settings;
  EXPECT_EQ(s.host, "10.0.0.5");
  EXPECT_EQ(s.port, 6000);
  EXPECT_EQ(s.games, 200);
  // Mixed seats cycle through 2, 4 and 6, so game 3 takes entry 3 % 3 = 0 and has 2 seats again.
  EXPECT_EQ((std::vector<int>{s.seatsOf(0), s.seatsOf(1), s.seatsOf(2), s.seatsOf(3)}), (std::vector<int>{2, 4, 6, 2}));
  EXPECT_EQ(s.variant, offlineplay::GameMode::arrow);
  EXPECT_EQ(s.stake, 100);
  // No --prize is given above, so the 180 is looked up from the stake of 100.
  EXPECT_EQ(s.prize, 180) << "the standard stake table's prize";
  EXPECT_EQ(s.rounds, 3);
  EXPECT_EQ(s.fps, 30);
  EXPECT_EQ(s.speed, 4);
  EXPECT_EQ(s.seconds, 90);
  EXPECT_EQ(s.seed, 9u);
  EXPECT_EQ(s.ioThreads, 0);
  EXPECT_EQ(s.tickThreads, 3);
}

TEST(BotsSettings, DefaultsPlayOneTwoSeatGameOnTheLocalServer) {
  const auto parsed = Parse({});
  ASSERT_TRUE(parsed.settings) << parsed.message;
  EXPECT_EQ(parsed.settings->host, "127.0.0.1");
  EXPECT_EQ(parsed.settings->port, 5000);
  EXPECT_EQ(parsed.settings->seatsOf(1), 2);
  // The stake defaults to 0 and the standard table has an entry for it, so the prize is set to 0
  // rather than left empty.
  EXPECT_EQ(parsed.settings->prize, 0);
}

TEST(BotsSettings, RefusesWhatCannotBePlayed) {
  // The refusals come from different steps. CLI11 stops --games 0, --speed 0 and the unknown flag
  // while parsing; the server, seats and variant texts fail in their own checks afterwards; a
  // stake of 7 passes both and fails only for want of a standard prize.
  const std::vector<std::vector<std::string>> refused = {
      {"--server", "localhost"},     {"--server", ":5000"},       {"--server", "host:0"},
      {"--server", "host:70000"},    {"--server", "host:50x"},    {"--seats", "3"},
      {"--seats", "many"},           {"--variant", "master"},     {"--stake", "7"},
      {"--games", "0"},              {"--speed", "0"},            {"--unknown"},
  };
  for (const auto& args : refused) {
    const auto parsed = Parse(args);
    EXPECT_FALSE(parsed.settings) << args.front() << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(parsed.exitCode, 2) << args.front();
    EXPECT_FALSE(parsed.message.empty()) << args.front();
  }
  // The stake refused above passes once a prize comes with it, because the table is then not
  // asked.
  const auto custom = Parse({"--stake", "7", "--prize", "12"});
  ASSERT_TRUE(custom.settings) << "a server with its own stakes is reached with --prize";
  EXPECT_EQ(custom.settings->prize, 12);
}

TEST(BotsSettings, HelpIsNoError) {
  // Help also comes back without settings, so only the exit code tells it from a refusal.
  const auto parsed = Parse({"--help"});
  EXPECT_FALSE(parsed.settings);
  EXPECT_EQ(parsed.exitCode, 0);
  EXPECT_NE(parsed.message.find("--games"), std::string::npos);
}

}  // namespace
