/*
 * Runs the wait for opponents and the hand-over to the table. Showing the screen lays out the
 * slots, sets the reels scrolling and starts SearchLoop, which counts the time down frame by
 * frame. The `searching` flag ends the wait: RoomComplete or SwitchToComputer sets it, and the
 * loop sees it in the next frame and goes on to StartGame, which throws the coins and then opens
 * the table. Opponent numbers start at 0, so opponent i sits in players[i + 1] and owns
 * avatar_List[i]. Hiding the screen puts everything back for the next search.
 */
#include "app/socket/lobby/SearchUserManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/MultiplayerModeSettings.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/DeviceSettings.h"
#include "app/socket/session/PlayerAccount.h"
#include "app/socket/session/TableChoice.h"
#include "app/socket/table/ImageDownload.h"
#include "app/socket/table/LudoRoundController.h"

namespace offlineplay {
namespace {

constexpr int kReelRounds = 3;
// Also the size of the picture range, so one round of distinct draws is a full shuffle of pictures
// 10 to 21.
constexpr int kReelRound = 12;
constexpr int kFirstPicture = 10;
constexpr double kScrollDelay = 0.1;
constexpr int kBotNames = 20;

engine::Node* part(engine::Node* slot, const char* name) { return slot != nullptr ? slot->find(name) : nullptr; }

ui::Label* name_label(engine::Node* slot) {
  engine::Node* label = part(slot, "username");
  return label != nullptr ? label->get_component<ui::Label>() : nullptr;
}

}  // namespace

// The row index is seats - 2, so four seats take the third row. Counts outside 2 to 6 are clamped
// to the nearest row.
const std::vector<engine::Vec2>& SearchUserManager::SlotPositions(int seats) {
  static const std::vector<std::vector<engine::Vec2>> places = {
      {{-314, 35}, {314, 35}},
      {{0, 293}, {-261, -130}, {261, -130}},
      {{0, 293}, {-314, -93}, {0, -279}, {314, -93}},
      {{0, 293}, {-314, 0}, {-166, -293}, {166, -293}, {314, 0}},
      {{0, 293}, {-314, 147}, {-314, -171}, {0, -293}, {314, -171}, {314, 147}},
  };
  return places[static_cast<std::size_t>(std::clamp(seats, 2, 6) - 2)];
}

// Pads with zeros on the left: 7 at width 2 gives "07", while text already wide enough stays as it
// is.
std::string SearchUserManager::pad(int n, int width) {
  std::string text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::vector<int> SearchUserManager::GetRandomInt(int length, int min, int max) {
  // Cutting the length to the size of the range lets the loop below end, since it redraws until it
  // has that many different values. An empty range gives an empty result.
  length = std::clamp(length, 0, std::max(0, max - min));
  std::vector<int> drawn;
  while (static_cast<int>(drawn.size()) < length) {
    const int value = app().random().between(min, max - 1);
    if (std::find(drawn.begin(), drawn.end(), value) == drawn.end()) drawn.push_back(value);
  }
  return drawn;
}

// Limited by the slots present, so that loops up to this count can index `players` directly.
int SearchUserManager::Seats() const {
  return std::min(static_cast<int>(table_.seats), static_cast<int>(players.size()));
}

void SearchUserManager::on_enable() {
  if (audiosource != nullptr && settings_.switches.sound) audiosource->play();
  if (GameDetals != nullptr) {
    GameDetals->text = fmt::format("{} > Entry Amount : {}", name_of(table_.variant),
                                   LudoRoundController::thousands(table_.stake.stake()));
  }
  estimatedTime = kSearchSeconds;
  const int seats = Seats();
  if (!players.empty()) {
    if (engine::Node* photo = part(players[0], "userphoto")) {
      if (auto* sprite = photo->get_component<ui::Sprite>()) sprite->picture = account_.avatar_image;
    }
    if (auto* label = name_label(players[0])) label->text = account_.name;
  }
  const auto& places = SlotPositions(seats);
  for (std::size_t slot = 0; slot < players.size(); ++slot) {
    const bool used = static_cast<int>(slot) < seats;
    players[slot]->set_active(used);
    if (used) players[slot]->set_position(places[slot]);
  }
  // One reel fewer than seats, as the player's own slot has none. With four seats, reels 0 to 2
  // are started.
  for (int reel = 0; reel + 1 < seats && reel < static_cast<int>(avatar_List.size()); ++reel) {
    engine::Node& ava = *avatar_List[static_cast<std::size_t>(reel)];
    // Only a reel that still holds just its template is filled. It then has 37 children (1 + 3 *
    // 12), so showing the screen again adds no more.
    if (ava.child_count() == 1) FillReel(ava);
    if (auto* grid = ava.get_component<ui::Grid>()) grid->reposition();
    start_sequence(ScrollSoon(&ava));
  }
  // Clears what an earlier switch to computer opponents left behind, before the new search starts.
  table_.computer_opponents = false;
  start_sequence(SearchLoop());
}

// Each round is drawn separately, so a picture comes up once per round but may follow itself where
// two rounds meet.
void SearchUserManager::FillReel(engine::Node& reel) {
  for (int round = 0; round < kReelRounds; ++round) {
    for (int number : GetRandomInt(kReelRound, kFirstPicture, kFirstPicture + kReelRound)) {
      auto& picture = reel.add_child(std::to_string(number));
      const auto* model = reel.child(0).get_component<ui::Sprite>();
      auto& sprite = picture.add_component<ui::Sprite>(std::to_string(number));
      if (model != nullptr) sprite.size = model->size;
    }
  }
}

engine::Sequence SearchUserManager::ScrollSoon(engine::Node* reel) {
  co_await engine::wait(kScrollDelay);
  Scroll(*reel);
}

// Moves the reel by the offset of its last picture, so the length follows the number of pictures.
// With the reel at (0, 0) and the last picture at (0, -3600), the target is (0, 3600).
void SearchUserManager::Scroll(engine::Node& reel) {
  auto* tween = reel.get_component<engine::TweenPosition>();
  if (tween == nullptr) {
    tween = &reel.add_component<engine::TweenPosition>();
    // The resting position and the finish handler are set only when the tween is created. Taking
    // them again on a later showing could record a reel in mid-scroll as its start and would add a
    // second handler.
    tween->from = reel.position();
    tween->on_finished.add(liveness(), [this, &reel] {
      if (!searching) FinishSearch(reel);
    });
  }
  const engine::Vec2 last = reel.child(reel.child_count() - 1).position();
  tween->to = {tween->from.x + last.x, tween->from.y - last.y};
  tween->duration = roolTime;
  tween->reset_to_beginning();
  tween->play_forward();
}

// Does nothing for a reel that Scroll has not yet given a tween.
void SearchUserManager::FinishSearch(engine::Node& ava) {
  if (auto* tween = ava.get_component<engine::TweenPosition>()) {
    tween->reset_to_beginning();
    tween->play_forward();
  }
}

void SearchUserManager::StopReel(std::size_t reel) {
  if (reel >= avatar_List.size()) return;
  if (auto* tween = avatar_List[reel]->get_component<engine::TweenPosition>()) tween->set_enabled(false);
}

engine::Sequence SearchUserManager::SearchLoop() {
  // The drawn second has two digits, as the padded time has, so the two can be compared as text.
  // If 12 is drawn, the switch comes when the time left drops below 12.5 and rounds to "12", about
  // 27.5 s into the search.
  randBotSearch = app().random().between(10, 14);
  auto& prefs = app().prefs();
  while (estimatedTime > 0) {
    co_await engine::next_frame();
    // Checked before the time is reduced, so a room completed since the last frame starts the game
    // instead of running into the time-out.
    if (searching) {
      co_await StartGame();
      co_return;
    }
    estimatedTime -= app().clock().delta_time();
    strTime = pad(static_cast<int>(std::lround(estimatedTime)), 2);
    if (Timer != nullptr) Timer->text = "00:" + strTime;
    const bool botsAllowed = prefs.get_int(RoomManager::kIsBotOn) == 1 && prefs.get_int(RoomManager::kIsTournaments) == 0;
    // With computer opponents allowed, the time-out branch below is not used. Switching sets
    // `searching`, so the next pass starts the game.
    if (botsAllowed) {
      if (strTime == std::to_string(randBotSearch)) SwitchToComputer();
    } else if (std::lround(estimatedTime) <= 0) {
      Exit();
      app().log("NO ONLINE PLAYERS FOUND");
      RoomManager::_ShowAndroidToastMessage("NO ONLINE PLAYERS FOUND");
      co_return;
    }
  }
}

void SearchUserManager::SwitchToComputer() {
  if (Roommanager != nullptr) Roommanager->LeaveRoom();
  // The server referees no computer seat, so the game it turns into is practice: nothing is
  // staked, paid or counted.
  table_.stake = RoomStake{};
  table_.mode = WIFI::vsComputer;
  table_.computer_opponents = true;
  searching = true;
}

engine::Sequence SearchUserManager::StartGame() {
  const int seats = Seats();
  auto& names = table_.names;
  if (table_.computer_opponents) {
    // At most the first 20 names are used. If there are fewer names than seats, the draw is
    // shorter and the remaining entries keep their text.
    const int pool = std::min(kBotNames, static_cast<int>(randomNames.size()));
    const auto drawn = GetRandomInt(seats, 0, pool);
    for (std::size_t i = 0; i < drawn.size() && i < names.size(); ++i) {
      names[i] = randomNames[static_cast<std::size_t>(drawn[i])];
    }
    // A name was drawn for seat 0 too; the player's own replaces it, and the opponents' names stay
    // distinct draws.
    names[0] = account_.name;
    for (int i = 0; i + 1 < seats; ++i) OnFindPlayer(i, names[static_cast<std::size_t>(i) + 1], "", "");
  }
  estimatedTime = 0;
  MenuManager::Hide(VS);
  MenuManager::Show(CoinBox);
  if (audiosource != nullptr) audiosource->stop();
  if (WaitLabel != nullptr) WaitLabel->text = "Loading...";
  for (int slot = 0; slot < seats; ++slot) Collect_Coins(*players[static_cast<std::size_t>(slot)], slot);
  // The last coin leaves after 6 * 0.1 s and flies for 1.5 s, so all have landed at 2.1 s, before
  // this 2.5 s wait ends.
  co_await engine::wait(kStartDelay);
  if (MMS != nullptr) MMS->OnStartGame();
}

void SearchUserManager::Collect_Coins(engine::Node& ava, int index) {
  if (auto* label = name_label(&ava)) {
    label->node().set_active(true);
    if (table_.computer_opponents && static_cast<std::size_t>(index) < table_.names.size()) {
      label->text = table_.names[static_cast<std::size_t>(index)];
    }
  }
  // Slot 0 has no reel. For an opponent the reel is one below the slot, and the photo takes over
  // from it.
  if (index > 0) {
    StopReel(static_cast<std::size_t>(index) - 1);
    if (engine::Node* photo = part(&ava, "userphoto")) photo->set_active(true);
  }
  const auto* model = Coin != nullptr ? Coin->get_component<ui::Sprite>() : nullptr;
  for (int k = 0; k < kCoins; ++k) {
    auto& coin = node().add_child(fmt::format("FlyingCoin{}", k));
    coin.set_world_position(ava.world_position());
    auto& sprite = coin.add_component<ui::Sprite>(model != nullptr ? model->picture : "coin");
    if (model != nullptr) sprite.size = model->size;
    auto& flight = coin.add_component<engine::TweenPosition>();
    // Read after the world position is set, so it is the avatar's place in this node's own
    // coordinates. The target is the world origin in the same terms: with this node at (100, 50)
    // it is (-100, -50).
    flight.from = coin.position();
    flight.to = engine::Vec2{0, 0} - node().world_position();
    flight.duration = kCoinFlight;
    flight.delay = k * kCoinGap;
    // Each coin removes itself on landing, so nothing has to collect them later.
    flight.on_finished.add([&coin] { coin.destroy(); });
    flight.reset_to_beginning();
    flight.play_forward();
  }
}

void SearchUserManager::OnFindPlayer(int index, const std::string& name, const std::string& photoURL,
                                     const std::string& avatar) {
  const auto slot = static_cast<std::size_t>(index) + 1;
  // Index -1 would wrap round to slot 0, the player's own, so the size check alone is not enough.
  if (index < 0 || slot >= players.size()) return;
  if (auto* label = name_label(players[slot])) {
    label->node().set_active(true);
    label->text = name;
  }
  StopReel(static_cast<std::size_t>(index));
  engine::Node* photo = part(players[slot], "userphoto");
  if (photo == nullptr) return;
  ImageDownload::Show(*photo, photoURL, avatar);
  photo->set_active(true);
}

// Undoes OnFindPlayer for one opponent and restarts the reel. It is ignored while the screen is
// hidden, when on_disable has already reset the slots.
void SearchUserManager::OnLeavePlayer(int index) {
  const auto slot = static_cast<std::size_t>(index) + 1;
  if (!node().active_in_hierarchy() || index < 0 || slot >= players.size()) return;
  if (auto* label = name_label(players[slot])) {
    label->text.clear();
    label->node().set_active(false);
  }
  if (static_cast<std::size_t>(index) < avatar_List.size()) FinishSearch(*avatar_List[static_cast<std::size_t>(index)]);
  if (engine::Node* photo = part(players[slot], "userphoto")) {
    if (auto* loader = photo->get_component<ImageDownload>()) {
      loader->url.clear();
      loader->set_enabled(false);
    }
    photo->set_active(false);
  }
}

void SearchUserManager::Exit() {
  if (!is_online(table_.mode)) return;
  estimatedTime = 0;
  MenuManager::Close(&node());
  if (Roommanager != nullptr) Roommanager->LeaveRoom();
  // A private room leads back to the panel it was entered from, chosen by whether this player
  // created it.
  if (table_.mode == WIFI::privateRoom) MenuManager::Show(table_.created_room ? CreateRoomPanel : JoinRoomPanel);
}

void SearchUserManager::on_disable() {
  // Left set, this would make the next search start a game in its first frame.
  searching = false;
  // Starts at slot 1, because the player's own name and photo stay valid between searches.
  for (std::size_t slot = 1; slot < players.size(); ++slot) {
    if (auto* label = name_label(players[slot])) label->node().set_active(false);
    if (engine::Node* photo = part(players[slot], "userphoto")) photo->set_active(false);
    players[slot]->set_active(false);
  }
  for (engine::Node* reel : avatar_List) {
    if (auto* tween = reel->get_component<engine::TweenPosition>()) {
      // Rewinds before disabling, so that the reel rests at its start rather than where it was
      // stopped.
      tween->reset_to_beginning();
      tween->set_enabled(false);
    }
  }
  MenuManager::Show(VS);
  MenuManager::Hide(CoinBox);
  if (WaitLabel != nullptr) WaitLabel->text = "Searching for player...";
}

}  // namespace offlineplay
