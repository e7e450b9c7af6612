/*
 * Shows the state of a match search by switching and labelling named child nodes, with the data
 * read from the shared session. A search begins with reset, which clears the last search's display
 * and starts the count-down; after that PlayerJoined fills seats and updateRoomID supplies the
 * code. Leaving and starting are passed on to the cloud manager, and those calls do nothing when
 * there is none.
 */
#include "app/contest/rooms/ControlAvatars.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/contest/GameManager.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/services/AndroidBridge.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"

namespace contest {
namespace {

// Configuration texts of the share sheet.
constexpr const char* kShareMessage1 = "Join my Ludo table with the code";
constexpr const char* kShareMessage2 = "Get the game:";
constexpr const char* kGameInvitation = "Come and play Ludo with me!";
constexpr const char* kStoreLink = "https://ludo.example/app";

}  // namespace

// Null when the scene has no such node or the node lacks this component, so callers must check.
ControlAvatars* ControlAvatars::Find(engine::App& app) {
  engine::Node* screen = app.find_anywhere("MatchScreen");
  return screen != nullptr ? screen->get_component<ControlAvatars>() : nullptr;
}

// A missing child is skipped silently, so a misspelled name shows up only as an element that never
// changes.
void ControlAvatars::Show(const std::string& child, bool shown) {
  if (engine::Node* found = node().find(child)) found->set_active(shown);
}

void ControlAvatars::SetText(const std::string& child, const std::string& text) {
  if (engine::Node* found = node().find(child))
    if (auto* label = found->get_component_in_children<ui::Label>()) label->text = text;
}

void ControlAvatars::reset() {
  GameManager& session = GameManager::Of(app());
  CloudManager* cloud = CloudManager::Instance();
  node().set_active(true);
  // Ends a count-down still running, which would otherwise lower the same counter twice a second,
  // and drops a pending delayed cancel that could leave the new search's room.
  stop_all_sequences();
  // Locked until PlayerJoined reports an opponent, so a private match can't be started alone from
  // this button.
  if (engine::Node* start = node().find("StartPrivate"))
    if (auto* button = start->get_component<ui::Button>()) button->interactable = false;
  const bool isPrivate = session.type == MyGameType::Private;
  const bool ownPrivate = isPrivate && !session.JoinedByID;
  app().log(ownPrivate ? "Timeout infinity" : "Timeout 60s");
  if (cloud != nullptr) cloud->Rooms().set_background_timeout(CloudManager::kSearchTimeout);
  const bool two = session.requiredPlayers == 2;
  SetText("You", session.nameMy);
  Show("RoomCode", isPrivate);
  SetText("RoomCode", "Fetching...");
  Show("Cancel", true);
  Show("Back", true);
  Show("JoinFailed", false);
  Show("LowBalance", false);
  for (int k = 0; k < 3; ++k) {
    Show(fmt::format("Avatar{}", k), false);
    Show(fmt::format("Invite{}", k), ownPrivate);
    // With two players only Waiting0 is shown, since there is one opponent; any other size shows
    // all three.
    Show(fmt::format("Waiting{}", k), !(two && k > 0));
  }
  Show("StartPrivate", ownPrivate);
  longWaitLeft = kLongWaitSeconds;
  Show("LongWait", true);
  start_sequence(CountDown());
}

engine::Sequence ControlAvatars::CountDown() {
  // The counter is a shared field, so HideLongWait ends this loop by zeroing it: the next wake-up
  // takes it to -1 and the loop stops.
  while (longWaitLeft > 0) {
    SetText("LongWait", fmt::format("Finding players... {}", longWaitLeft));
    co_await engine::wait(1);
    --longWaitLeft;
  }
  SetText("LongWait", "Finding players... 0");
}

// The index is the opponent's seat, 0 to 2, not counting the local player. The session's lists
// must be filled first: an id not found there only clears the waiting mark.
void ControlAvatars::PlayerJoined(int index, const std::string& id) {
  Show(fmt::format("Waiting{}", index), false);
  const GameManager& session = GameManager::Of(app());
  const auto& ids = session.opponentsIDs;
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) return;
  if (auto* sound = node().get_component<ui::AudioSource>()) sound->play_one_shot("join");
  Show(fmt::format("Invite{}", index), false);
  const std::string avatar = fmt::format("Avatar{}", index);
  Show(avatar, true);
  const auto k = static_cast<std::size_t>(index);
  if (k < session.opponentsNames.size()) SetText(avatar, session.opponentsNames[k]);
  // The size check and the empty check keep the present picture when the seat has no avatar yet.
  if (engine::Node* picture = node().find(avatar))
    if (auto* sprite = picture->get_component<ui::Sprite>(); sprite != nullptr && k < session.opponentsAvatars.size())
      if (!session.opponentsAvatars[k].empty()) sprite->picture = session.opponentsAvatars[k];
  if (session.type == MyGameType::Private && session.roomOwner)
    if (engine::Node* start = node().find("StartPrivate"))
      if (auto* button = start->get_component<ui::Button>()) button->interactable = true;
}

// Stores the code in the session as well, because ShareCode reads it from there and not from the
// label.
void ControlAvatars::updateRoomID(const std::string& id) {
  GameManager& session = GameManager::Of(app());
  session.privateRoomID = id;
  session.RoomID = id;
  SetText("RoomCode", id);
}

void ControlAvatars::ShowJoinFailed(const std::string& error) {
  Show("JoinFailed", true);
  SetText("JoinFailed", "Could not join: " + error);
}

// Activates the screen itself, as the notice may be needed when no search has opened it.
void ControlAvatars::ShowLowBalance() {
  node().set_active(true);
  Show("LowBalance", true);
}

void ControlAvatars::HideBackButton() { Show("Back", false); }

void ControlAvatars::HideLongWait() {
  longWaitLeft = 0;
  Show("LongWait", false);
}

void ControlAvatars::Hide() { node().set_active(false); }

void ControlAvatars::CancelWaitingForPlayer() {
  app().log("custom debug: cancelWaitingForPlayer, line 92, controlAvatars, called");
  if (CloudManager* cloud = CloudManager::Instance()) cloud->LeaveRoom();
}

void ControlAvatars::cancelMatching() {
  Show("Cancel", false);
  start_sequence(LeaveUnlessJoined());
}

// Gives a late opponent kCancelDelay seconds to arrive: with two players in the room by then the
// match goes on, and with one the room is left and the screen closes.
engine::Sequence ControlAvatars::LeaveUnlessJoined() {
  co_await engine::wait(kCancelDelay);
  CloudManager* cloud = CloudManager::Instance();
  if (cloud == nullptr || cloud->Rooms().players().size() > 1) co_return;
  cloud->LeaveRoom();
  app().log("Timeout 2");
  cloud->imReady = false;
  Hide();
}

void ControlAvatars::StartGamePrivate() {
  if (CloudManager* cloud = CloudManager::Instance()) cloud->StartGame();
}

void ControlAvatars::setCancelButton() {
  if (GameManager::Of(app()).type == MyGameType::Private) Show("Cancel", true);
}

// Sends the code line, a blank line and the store line as one text; without the Android bridge
// nothing happens.
void ControlAvatars::ShareCode() {
  const std::string& code = GameManager::Of(app()).privateRoomID;
  if (app().services().android)
    app().services().android->share_text("Ludo", "Share",
                                         fmt::format("{} {}\n\n{} {}", kShareMessage1, code, kShareMessage2, kStoreLink));
}

void ControlAvatars::ShareCodegame() {
  if (app().services().android)
    app().services().android->share_text("Ludo", "Share", fmt::format("{} {}", kGameInvitation, kStoreLink));
}

}  // namespace contest
