/*
 * Answers the lobby's socket events: profile updates, prize checks, rank lists, spins, referrals
 * and photo uploads. A handler first settles which account the connection may act for, then reads
 * the fields it needs, and passes the work to the account store, the rewards or the photo store.
 * It ends by emitting its answer event, or by refusing with a failure under the same event name.
 * Figures sent by the client are claims to be checked, and the replies carry the server's own.
 */
#include "server/socket_game/accounts/LobbyService.h"

#include <boost/json/array.hpp>
#include <fmt/format.h>

#include <utility>
#include <vector>

#include "common/JsonRules.h"
#include "common/Log.h"
#include "protocol/socket/AvatarKey.h"
#include "protocol/socket/Events.h"
#include "server/socket_game/Replies.h"
#include "server/socket_game/RequestGuard.h"
#include "server/socket_game/accounts/RankBoard.h"

namespace socket_game {

namespace event = protocol::socket::event;

namespace json_rules = ludo::json_rules;
using transport::socketio::ConnectionPtr;

namespace {

// Joins a key of the client's message to the GameStats member holding the server's count, so one
// loop can compare all the statistics.
struct StatKey {
  const char* key;
  std::int64_t GameStats::*held;
};

// The statistics the client reports, against the server's own count of each.
constexpr StatKey kStatKeys[] = {
    {"online_played", &GameStats::online_played},
    {"online_won", &GameStats::online_won},
    {"friend_played", &GameStats::friend_played},
    {"friend_won", &GameStats::friend_won},
    {"tokenscaptured_mine", &GameStats::captured_mine},
    {"tokenscaptured_opponents", &GameStats::captured_opponents},
    {"wonstreaks_current", &GameStats::streak_current},
    {"wonstreaks_best", &GameStats::streak_best},
};

// A chosen built-in avatar is stored by its key; an address or any other text never is, and is
// named in `ignored`. An empty or absent key (a photo is shown instead) leaves the stored one.
ludo::Result<void> store_avatar(AccountStore& accounts, const Profile& held, const boost::json::object& data,
                                std::vector<std::string>& ignored) {
  if (!data.contains("avatar")) return {};
  const auto avatar = json_rules::text(data, "avatar");
  if (avatar && avatar->empty()) return {};
  // A value that is not text ends up here too. It is only listed as ignored, so a bad avatar does
  // not fail the rest of the update.
  if (!avatar || !protocol::socket::built_in_avatar(*avatar)) {
    ignored.emplace_back("avatar");
    return {};
  }
  // Choosing the avatar already held succeeds without a write.
  return *avatar == held.avatar ? ludo::Result<void>{} : accounts.set_avatar(held.id, *avatar);
}

}  // namespace

// The photo address comes as a function, called at each upload, so it need not be known when the
// service is built.
LobbyService::LobbyService(AccountStore& accounts, Sessions& sessions, const LobbyRules& rules,
                           const PhotoStore& photos, std::function<std::string()> photo_base_url)
    : accounts_(accounts),
      sessions_(sessions),
      rules_(rules),
      photos_(photos),
      rewards_(accounts, rules),
      photo_base_url_(std::move(photo_base_url)) {}

// The handlers given to the router capture this service by pointer, so it must outlive any event
// the router delivers to them.
void LobbyService::register_events(EventRouter& router) {
  // Turns a member function into a callable for the router. The inner lambda copies both the
  // pointer and the handler, so it stays valid after bind itself is gone.
  const auto bind = [this](void (LobbyService::*handler)(const ConnectionPtr&, const boost::json::object&)) {
    return [this, handler](const ConnectionPtr& c, const boost::json::object& d) { (this->*handler)(c, d); };
  };
  router.on(event::REQ_UPDATE_USERINFO, bind(&LobbyService::update_user_info));
  router.on(event::REQ_GAME_HIST, bind(&LobbyService::game_history));
  router.on(event::REQ_RANK_LIST, bind(&LobbyService::rank_list_of));
  router.on(event::REQ_SPIN, bind(&LobbyService::spin));
  router.on(event::REQ_CHECK_REFFERAL, bind(&LobbyService::referral));
  router.on(event::REQ_CHECK_REFFERAL_BOUNCE, bind(&LobbyService::referral_bounce));
  router.on(event::UPLOAD_USER_PHOTO, bind(&LobbyService::upload_photo));
}

// Points are the server's: a claim above its balance is paid only as a spin prize or a rewarded
// video, else refused with nothing stored. Statistics are counted by the server from the games
// it referees, so the client's are never stored; the level is kept when the server's count of
// games allows it; a built-in avatar's key is kept.
void LobbyService::update_user_info(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kEvent = event::REQ_UPDATE_USERINFO;
  const std::string answer = event::REQ_UPDATE_USERINFO_RESULT;
  // An empty result ends the handler at once, before any field is read or anything is stored.
  const auto account = account_named_by(sessions_, conn, data, "username", AccountKey::name, kEvent, answer);
  if (!account) return;
  const auto points = json_rules::text_integer(data, "points");
  const auto level = json_rules::text_integer(data, "level");
  if (!points || !level) return refuse(conn, kEvent, answer, failure(points ? level.error() : points.error()));
  // Every statistic is parsed before the first write, so one malformed number refuses the message
  // while the account is still untouched.
  std::vector<std::pair<const StatKey*, std::int64_t>> stats;
  for (const auto& stat : kStatKeys) {
    const auto value = json_rules::text_integer(data, stat.key);
    if (!value) return refuse(conn, kEvent, answer, failure(value.error()));
    stats.emplace_back(&stat, *value);
  }
  const auto profile = accounts_.find_by_id(account->user_id);
  if (!profile || !profile->has_value()) return refuse(conn, kEvent, answer, failure("the account cannot be read"));
  // A snapshot from before any write: it keeps the old points after a reward is paid, which is why
  // balance is tracked apart.
  const Profile& held = **profile;

  std::int64_t balance = held.points;
  // With 1000 points held and 1300 claimed, rewards_.claim decides; if it returns 1300, that
  // becomes the balance and 300 is logged as the credit. A claim of 1000 or less skips this step
  // and takes nothing from the account.
  if (*points > held.points) {
    const auto paid = rewards_.claim(held.id, held.points, *points);
    if (!paid) return refuse(conn, kEvent, answer, failure(paid.error()));
    balance = *paid;
    ludo::logf("game: {} credited {} points as a reward", held.name, balance - held.points);
  }
  std::vector<std::string> ignored;
  // Only impossible claims are listed. With 5 games on record, a claim of 6 or -1 is named in the
  // message, while 3 passes silently although it differs.
  for (const auto& [stat, claimed] : stats) {
    if (claimed < 0 || claimed > held.stats.*(stat->held)) ignored.emplace_back(stat->key);
  }
  // The level may not exceed the games played: with 4 online and 2 friend games, levels 0 to 6 are
  // accepted and 7 is ignored. An unchanged level causes no write.
  const auto games = held.stats.online_played + held.stats.friend_played;
  if (*level < 0 || *level > games) {
    ignored.emplace_back("level");
  } else if (*level != held.level) {
    if (const auto set = accounts_.set_level(held.id, *level); !set) {
      return refuse(conn, kEvent, answer, failure(set.error()));
    }
  }
  if (const auto stored = store_avatar(accounts_, held, data, ignored); !stored) {
    return refuse(conn, kEvent, answer, failure(stored.error()));
  }
  // Ignored fields still leave the result a success, with the message naming them. The points sent
  // are the server's balance, so a client that claimed less learns the true figure.
  boost::json::object reply{{"result", kSuccess}, {"points", wire_number(balance)}};
  if (!ignored.empty()) {
    reply["message"] = fmt::format("beyond the server's game records, not stored: {}", fmt::join(ignored, ", "));
  }
  conn->emit(answer, std::move(reply));
}

// The ledger is the game history: a reported prize is only checked against it.
void LobbyService::game_history(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kEvent = event::REQ_GAME_HIST;
  const std::string answer = "REQ_GAME_HIST_RESULT";
  const auto account = account_named_by(sessions_, conn, data, "username", AccountKey::name, kEvent, answer);
  if (!account) return;
  const auto points = json_rules::text_integer(data, "points");
  if (!points) return refuse(conn, kEvent, answer, failure(points.error()));
  // The amount must equal a single prize row: two prizes of 100 do not confirm a claim of 200.
  // Nothing is written, so the same report can be repeated freely.
  const auto held = accounts_.holds_credit(account->user_id, points_reason::kPrize, *points);
  if (!held) return refuse(conn, kEvent, answer, failure(held.error()));
  if (!*held) return refuse(conn, kEvent, answer, failure("no such prize on the server's record"));
  conn->emit(answer, boost::json::object{{"result", kSuccess}});
}

void LobbyService::rank_list_of(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kEvent = event::REQ_RANK_LIST;
  const std::string answer = event::REQ_RANK_LIST_RESULT;
  // Being signed in is enough here, with no username to match, because the list is not about the
  // caller's account.
  if (!signed_in_account(sessions_, conn, kEvent, answer)) return;
  const auto type = json_rules::text(data, "rank_type");
  if (!type) return refuse(conn, kEvent, answer, failure(type.error()));
  // An unknown period name is refused before the database is queried.
  const auto period = rank_period_named(*type);
  if (!period) return refuse(conn, kEvent, answer, failure("rank_type is daily, week or month"));
  const auto entries = rank_list(accounts_.database(), *period, accounts_.now(), rules_.rank_list_size);
  if (!entries) return refuse(conn, kEvent, answer, failure(entries.error()));
  boost::json::array users;
  for (const auto& entry : *entries) {
    users.push_back(boost::json::object{
        {"username", entry.name}, {"points", std::to_string(entry.earned)}, {"level", std::to_string(entry.level)}});
  }
  conn->emit(answer, boost::json::object{{"result", kSuccess}, {"users", std::move(users)}});
}

void LobbyService::spin(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kEvent = event::REQ_SPIN;
  const std::string answer = event::REQ_SPIN_RESULT;
  const auto account = account_named_by(sessions_, conn, data, "username", AccountKey::name, kEvent, answer);
  if (!account) return;
  // A granted spin is answered without any prize. The client claims the points afterwards through
  // update_user_info, where they are checked.
  const auto spun = rewards_.request_spin(account->user_id);
  // The zero times keep this failure in the same shape as the refusal that carries a waiting time.
  if (!spun) return refuse(conn, kEvent, answer, failure(spun.error(), {{"hours", 0}, {"minutes", 0}, {"seconds", 0}}));
  if (spun->granted) return static_cast<void>(conn->emit(answer, boost::json::object{{"result", kSuccess}}));
  // Splits the wait for the client's countdown: 5000 seconds become 1 hour, 23 minutes and 20
  // seconds. Hours are not wrapped at 24, so 90000 seconds give 25 hours.
  const auto left = spun->seconds_left;
  refuse(conn, kEvent, answer,
         failure("the spin of this period is taken",
                 {{"hours", wire_number(left / 3600)}, {"minutes", left / 60 % 60}, {"seconds", left % 60}}));
}

void LobbyService::referral(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kEvent = event::REQ_CHECK_REFFERAL;
  const std::string answer = event::REQ_CHECK_REFFERAL_RESULT;
  const auto account = account_named_by(sessions_, conn, data, "username", AccountKey::name, kEvent, answer);
  if (!account) return;
  const auto code = json_rules::text(data, "referral");
  if (!code) return refuse(conn, kEvent, answer, failure(code.error()));
  // The code goes on as the client sent it; whether it may be used is decided in rewards_, and its
  // error becomes the refusal.
  const auto used = rewards_.use_referral(account->user_id, *code);
  if (!used) return refuse(conn, kEvent, answer, failure(used.error()));
  ludo::logf("game: {} used a referral code", account->user_name);
  conn->emit(answer, boost::json::object{{"result", kSuccess}});
}

void LobbyService::referral_bounce(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kEvent = event::REQ_CHECK_REFFERAL_BOUNCE;
  const std::string answer = event::REQ_CHECK_REFFERAL_BOUNCE_RESULT;
  const auto account = account_named_by(sessions_, conn, data, "username", AccountKey::name, kEvent, answer);
  if (!account) return;
  // The client sends no figures for this; both numbers in the reply come from rewards_.
  const auto bounce = rewards_.collect_bounce(account->user_id);
  if (!bounce) return refuse(conn, kEvent, answer, failure(bounce.error()));
  conn->emit(answer, boost::json::object{{"result", kSuccess},
                                         {"bounce", wire_number(bounce->bounce)},
                                         {"referCount", wire_number(bounce->refer_count)}});
}

// The order matters: the new picture is saved first, then the account is pointed at it, and only
// then is the old one removed. A failure on the way therefore leaves the account with the picture
// it had.
void LobbyService::upload_photo(const ConnectionPtr& conn, const boost::json::object& data) {
  constexpr const char* kEvent = event::UPLOAD_USER_PHOTO;
  const std::string answer = event::UPLOAD_USER_PHOTO_RESULT;
  // This event names the account by its id under "userid", where the other account events here use
  // the name.
  const auto account = account_named_by(sessions_, conn, data, "userid", AccountKey::id, kEvent, answer);
  if (!account) return;
  const auto photo = json_rules::text(data, "photo_data");
  if (!photo) return refuse(conn, kEvent, answer, failure(photo.error()));
  const auto name = photos_.save(account->user_id, *photo);
  if (!name) return refuse(conn, kEvent, answer, failure(name.error()));
  // The base address is joined as it stands, so it should not end in a slash.
  const auto url = photo_base_url_() + "/photos/" + *name;
  const auto previous = accounts_.set_photo_url(account->user_id, url);
  if (!previous) {
    // The account still holds its former URL, so the picture just saved would be left with nothing
    // referring to it.
    photos_.remove_for_url(url);
    return refuse(conn, kEvent, answer, failure(previous.error()));
  }
  photos_.remove_for_url(*previous);
  ludo::logf("game: {} uploaded a picture as {}", account->user_name, *name);
  conn->emit(answer, boost::json::object{{"result", kSuccess}, {"photo", url}});
}

}  // namespace socket_game
