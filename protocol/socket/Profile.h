#pragma once
// The player record the server sends after a login and for a profile request: counters of
// games and pawns, and the account's public fields.

#include <string>

#include "protocol/socket/Message.h"

namespace protocol::socket {

struct PlayCounts {
  int played = 0;
  int won = 0;
  static void fields(auto& m, auto& io) {
    io.number("played", m.played);
    io.number("won", m.won);
  }
  friend bool operator==(const PlayCounts&, const PlayCounts&) = default;
};

struct TokenCounts {
  int mine = 0;
  int opponents = 0;
  static void fields(auto& m, auto& io) {
    io.number("mine", m.mine);
    io.number("opponents", m.opponents);
  }
  friend bool operator==(const TokenCounts&, const TokenCounts&) = default;
};

struct StreakCounts {
  int current = 0;
  int best = 0;
  static void fields(auto& m, auto& io) {
    io.number("current", m.current);
    io.number("best", m.best);
  }
  friend bool operator==(const StreakCounts&, const StreakCounts&) = default;
};

// Flat keys of the message that carries it (no wrapper object of its own).
struct Profile {
  std::string username;
  std::string userid;
  std::string photo;
  int points = 0;
  int level = 0;
  int referral_count = 0;
  PlayCounts online_multiplayer;
  PlayCounts friend_multiplayer;
  TokenCounts tokens_captured;
  StreakCounts won_streaks;

  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text("userid", m.userid);
    io.text("photo", m.photo);
    io.number("points", m.points);
    io.number("level", m.level);
    io.number("referral_count", m.referral_count);
    io.object("online_multiplayer", m.online_multiplayer);
    io.object("friend_multiplayer", m.friend_multiplayer);
    io.object("tokens_captured", m.tokens_captured);
    io.object("won_streaks", m.won_streaks);
  }
  friend bool operator==(const Profile&, const Profile&) = default;
};

}  // namespace protocol::socket
