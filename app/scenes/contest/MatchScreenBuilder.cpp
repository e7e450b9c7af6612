/*
 * Creates two hidden siblings: the match screen, run by a ControlAvatars component on its own
 * node, and the dialog that answers a friend's challenge through ChallengeChat. ControlAvatars is
 * handed no node pointers here, so names such as Waiting0, Avatar0 and RoomCode are what
 * identifies the nodes; check their users before renaming one. As the dialog is beside the screen
 * and not inside it, it can show while the screen is hidden.
 */
#include "app/scenes/contest/MatchScreenBuilder.h"

#include <fmt/format.h>

#include "app/contest/rooms/ChallengeChat.h"
#include "app/contest/rooms/ControlAvatars.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/PopupBackdrop.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {
namespace {

constexpr float kSeatSize = 150;
// The opponents' seats: left, top, right of the local one.
constexpr engine::Vec2 kSeatPlaces[] = {{-220, 80}, {0, 300}, {220, 80}};

// `k` indexes kSeatPlaces, so it must be 0 to 2. The waiting and avatar nodes share one spot and
// only the first starts active, so showing a player there means swapping the two.
void add_seat(engine::Node& screen, int k, contest::ControlAvatars& control) {
  const engine::Vec2 at = kSeatPlaces[k];
  auto& waiting = screen.add_child(fmt::format("Waiting{}", k));
  waiting.set_position(at);
  auto& empty = waiting.add_component<ui::Sprite>("avatar");
  empty.size = {kSeatSize, kSeatSize};
  empty.color = {0.35f, 0.38f, 0.45f, 1};
  add_label(waiting, "Label", "Waiting...", {0, -kSeatSize / 2 - 24}, 24, {180, 36});
  auto& avatar = screen.add_child(fmt::format("Avatar{}", k));
  avatar.set_position(at);
  avatar.add_component<ui::Sprite>("avatar").size = {kSeatSize, kSeatSize};
  add_label(avatar, "Name", "", {0, -kSeatSize / 2 - 24}, 26, {180, 36});
  avatar.set_active(false);
  // Attached to the screen and not to the seat nodes, so swapping those does not hide it. For seat
  // 0 at y 80 it lands at 80 - 75 - 70 = -65, under the name label at -19.
  add_button(screen, fmt::format("Invite{}", k), "Invite", {at.x, at.y - kSeatSize / 2 - 70}, {150, 56},
             ButtonStyle::Secondary)
      .on_click.add([&control] { control.ShareCode(); });
}

}  // namespace

void build_match_screen(engine::Node& parent) {
  auto& screen = parent.add_child("MatchScreen");
  auto& panel = screen.add_component<ui::Sprite>("panel");
  panel.size = {680, 1000};
  screen.add_component<ui::AudioSource>().channel = "match";
  auto& control = screen.add_component<contest::ControlAvatars>();
  add_label(screen, "Title", "Finding your table", {0, 440}, 40, {600, 60});
  auto& you = screen.add_child("You");
  you.set_position({0, -140});
  you.add_component<ui::Sprite>("avatar").size = {kSeatSize, kSeatSize};
  add_label(you, "Name", "You", {0, -kSeatSize / 2 - 24}, 26, {180, 36});
  for (int k = 0; k < 3; ++k) add_seat(screen, k, control);
  add_label(screen, "LongWait", "Finding players...", {0, -300}, 28, {600, 44});
  add_label(screen, "RoomCode", "Fetching...", {0, 380}, 34, {500, 50});
  add_label(screen, "JoinFailed", "", {0, -350}, 26, {600, 44});
  add_label(screen, "LowBalance", "Your balance is too low for this table", {0, -350}, 26, {600, 44});
  add_button(screen, "Cancel", "Cancel", {-150, -430}, {240, 80}, ButtonStyle::Secondary)
      .on_click.add([&control] { control.cancelMatching(); });
  add_button(screen, "StartPrivate", "Start", {150, -430}, {240, 80}).on_click.add([&control] {
    control.StartGamePrivate();
  });
  // Back ends the waiting first and then hides the screen itself, while Cancel leaves everything
  // to cancelMatching.
  add_icon_button(screen, "Back", kIconBack, {-280, 440}).on_click.add([&control] {
    control.CancelWaitingForPlayer();
    control.Hide();
  });
  add_backdrop(screen);
  screen.set_active(false);

  auto& dialog = parent.add_child("InvitationDialog");
  dialog.add_component<ui::Sprite>("panel").size = {600, 400};
  add_label(dialog, "Text", "", {0, 80}, 32, {540, 140}, true);
  // ChallengeChat is looked up at the click, so it need not exist while the dialog is built.
  // Without an instance the answer is dropped and the dialog just closes.
  const auto answer = [&dialog](bool accept) {
    if (auto* chat = contest::ChallengeChat::Instance()) {
      if (accept) {
        chat->AcceptInvitation();
      } else {
        chat->RejectInvitation();
      }
    }
    dialog.set_active(false);
  };
  // `answer` is copied into each handler because the local is gone after the build; its reference
  // to the dialog stays usable, as the buttons are the dialog's own children.
  add_button(dialog, "Accept", "Accept", {-140, -110}, {220, 80}).on_click.add([answer] { answer(true); });
  add_button(dialog, "Reject", "Reject", {140, -110}, {220, 80}, ButtonStyle::Secondary).on_click.add([answer] {
    answer(false);
  });
  add_backdrop(dialog);
  dialog.set_active(false);
}

}  // namespace scenes
