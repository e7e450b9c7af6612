// The run's verdict: which ends count as disagreements, and what the summary says.
#include <gtest/gtest.h>

#include "tools/ludo-bots/LoadReport.h"

namespace {

using bots::GameEnd;
using bots::LoadReport;

// Builds the end of game 4 as two devices report it. The first device's board and ranking are
// fixed, so a case differs only in what the second one shows. The round is left at its default,
// which the expected lines print as 0.
GameEnd TwoDevicesEnd(std::string secondBoard, std::vector<std::string> secondRanking) {
  GameEnd end;
  end.game = 4;
  end.devices = {"Guest1", "Guest2"};
  end.boards = {"board A", std::move(secondBoard)};
  end.rankings = {{"Guest1", "Guest2"}, std::move(secondRanking)};
  end.turns = 30;
  return end;
}

struct EndCase {
  const char* name;
  GameEnd end;
  int disagreements;
  const char* line;  // a line the summary must show
};

TEST(LoadReport, CountsEveryDeviceThatDiffersFromTheFirst) {
  // Board and ranking count separately: a device that differs in both adds 2, so the last case
  // looks for the total.
  const std::vector<EndCase> cases = {
      {"agree", TwoDevicesEnd("board A", {"Guest1", "Guest2"}), 0, "disagreements: 0\n"},
      {"board", TwoDevicesEnd("board B", {"Guest1", "Guest2"}), 1,
       "disagreement: game 4 round 0: Guest2 and Guest1 show different boards\n"},
      {"ranking", TwoDevicesEnd("board A", {"Guest2", "Guest1"}), 1,
       "disagreement: game 4 round 0: Guest2 and Guest1 show different rankings\n"},
      {"both", TwoDevicesEnd("board B", {"Guest2", "Guest1"}), 2, "disagreements: 2\n"},
  };
  for (const auto& c : cases) {
    // Each case gets a new report that expects one game, so no count carries over and the verdict
    // depends on the disagreements alone.
    LoadReport report(1);
    report.addEnd(c.end);
    EXPECT_EQ(report.finished(), 1) << c.name;
    EXPECT_EQ(report.disagreements(), c.disagreements) << c.name;
    EXPECT_EQ(report.ok(), c.disagreements == 0) << c.name;
    EXPECT_NE(report.text().find(c.line), std::string::npos) << c.name << ":\n" << report.text();
    EXPECT_NE(report.text().find("turns: 30\n"), std::string::npos) << c.name;
  }
}

TEST(LoadReport, AnUnfinishedGameFailsTheRun) {
  // Two games are expected and one end is added, so the run already fails before any failure is
  // recorded.
  LoadReport report(2);
  report.addEnd(TwoDevicesEnd("board A", {"Guest1", "Guest2"}));
  EXPECT_FALSE(report.ok()) << "one of two games finished";
  report.addFailure(7, 1, "not over after 60 s (12 turns)");
  // The four counts all differ, so a figure printed under the wrong name would show.
  report.setTraffic({.sent = 10, .received = 12, .refusals = 1, .drops = 2});
  EXPECT_FALSE(report.ok());
  const std::string text = report.text();
  // The recorded failure does not count as a finished game: the summary still says 1 of 2.
  for (const char* line : {"games finished: 1 of 2\n", "messages sent: 10\n", "messages received: 12\n",
                           "refusals: 1\n", "connection drops: 2\n",
                           "unfinished: game 7 round 1: not over after 60 s (12 turns)\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from:\n" << text;
}

}  // namespace
