/*
 * Plays a whole run as a small state machine per group of devices. run() hands out device indices,
 * signs the fleet in and starts each group's first round; then advance(), called between frames,
 * takes each group from playing to leaving and on to its next round or done. Ends and failures go
 * into the report as they happen, and groups still unfinished when the loop stops are added last.
 */
#include "tools/ludo-bots/LoadRun.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace bots {
namespace {

// Signing in is quick; allow for the server's queue when hundreds arrive at once.
double sign_in_limit(std::size_t devices) { return 30 + 0.05 * static_cast<double>(devices); }

}  // namespace

// The parameter has been moved from, so the other members are built from settings_, which must
// stay declared before them. 10 games of 3 rounds plan 30.
LoadRun::LoadRun(BotsSettings settings, std::filesystem::path folder)
    : settings_(std::move(settings)),
      fleet_(FleetSettings{.server = {.host = settings_.host, .port = settings_.port, .join_photo_url = ""},
                           .folder = std::move(folder),
                           .seed = settings_.seed,
                           .ioThreads = settings_.ioThreads,
                           .tickThreads = settings_.tickThreads}),
      report_(settings_.games * settings_.rounds) {}

RoomTerms LoadRun::termsOf(const Group& group) const {
  return {.seats = settings_.seatsOf(group.game), .variant = settings_.variant, .stake = settings_.stake,
          .prize = settings_.prize.value_or(0)};
}

Traffic LoadRun::traffic() const {
  Traffic sum;
  for (const Device& device : fleet_) {
    sum.sent += device.traffic().sent;
    sum.received += device.traffic().received;
    sum.refusals += device.traffic().refusals;
    sum.drops += device.traffic().drops;
  }
  return sum;
}

GameEnd LoadRun::endOf(const Group& group) const {
  GameEnd end;
  end.game = group.game;
  end.round = group.round;
  for (std::size_t i : group.members) {
    const Device& device = fleet_[i];
    end.devices.push_back(device.name);
    end.boards.push_back(device.board());
    end.rankings.push_back(device.ranking());
  }
  end.turns = fleet_[group.members.front()].table()->state().turnCount;
  return end;
}

// meet() blocks and ticks only this group, so the other groups' tables stand still meanwhile. A
// failure also gives up the group's later rounds.
void LoadRun::startRound(Group& group) {
  group.stage = Stage::playing;
  const auto met = fleet_.meet(group.members, termsOf(group));
  if (met) return;
  report_.addFailure(group.game, group.round, met.error());
  group.stage = Stage::done;
}

void LoadRun::advance(Group& group) {
  const auto all = [&](auto&& what) {
    return std::all_of(group.members.begin(), group.members.end(), [&](std::size_t i) { return what(fleet_[i]); });
  };
  if (group.stage == Stage::playing) {
    // Tested first because endOf() reads through table(), which is null once a device is back in
    // the menu.
    if (!all([](const Device& d) { return d.table() != nullptr; })) {
      report_.addFailure(group.game, group.round, "a device left the table before the end");
      group.stage = Stage::done;
    } else if (all([](const Device& d) { return d.ended(); })) {
      report_.addEnd(endOf(group));
      for (std::size_t i : group.members) fleet_[i].leaveTable();
      group.stage = Stage::leaving;
    }
  } else if (group.stage == Stage::leaving && all([](const Device& d) { return d.inMenu(); })) {
    if (++group.round < settings_.rounds) {
      startRound(group);
    } else {
      group.stage = Stage::done;
    }
  }
}

LoadReport LoadRun::run() {
  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  std::size_t devices = 0;
  for (int game = 0; game < settings_.games; ++game) {
    Group group;
    group.game = game;
    // Members are consecutive indices, given out before the devices exist: games of 2 and 4 seats
    // get 0 to 1 and 2 to 5. addSignedIn() then creates the devices in that order.
    for (int s = 0; s < settings_.seatsOf(game); ++s) group.members.push_back(devices++);
    groups_.push_back(std::move(group));
  }
  std::uint64_t frames = 0;
  const auto signedIn =
      fleet_.addSignedIn(static_cast<int>(devices), std::min(sign_in_limit(devices), settings_.seconds));
  if (!signedIn) {
    report_.addFailure(0, 0, "signing in: " + signedIn.error());
  } else {
    for (Group& group : groups_) startRound(group);
    // A speed of 50 at 1000 frames a second gives a dt of 0.05 and a period of 0.001.
    const Pace pace{.dt = settings_.speed / settings_.fps, .period = 1 / settings_.fps};
    // Signing in and the first rounds have already used part of the time limit. Even with 0 left
    // the condition runs once, so each group is still advanced one step.
    fleet_.pumpUntil(
        [&] {
          ++frames;
          for (Group& group : groups_) advance(group);
          return std::all_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.stage == Stage::done; });
        },
        std::max(0.0, settings_.seconds - elapsed()), pace);
  }
  // After a failed sign-in every group is still at its initial stage, so each gets a line here
  // too.
  for (const Group& group : groups_) {
    if (group.stage == Stage::done) continue;
    const auto* table = fleet_[group.members.front()].table();
    report_.addFailure(group.game, group.round,
                       fmt::format("not over after {} s ({} turns)", settings_.seconds,
                                   table == nullptr ? 0 : table->state().turnCount));
  }
  report_.setTraffic(traffic());
  report_.setTiming(elapsed(), frames);
  return report_;
}

}  // namespace bots
