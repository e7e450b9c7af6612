/*
 * Builds one hidden frame per slot, with photo, turn timer, marks, badge, dice and chat bubble,
 * plus the row of auto-move dots. Slots are places on the screen, not seat ids: a tap finds its
 * seat by matching the frame's PlayerAvatarController against the GUI controller's playerObjects.
 * The controllers of a frame, its dice and the dot row are added after the child nodes there, so
 * those nodes already exist when the controllers arrive.
 */
#include "app/scenes/contest/SeatFrameBuilder.h"

#include <array>
#include <fmt/format.h>

#include "app/contest/AutoMovesDotsManager.h"
#include "app/contest/GameDiceController.h"
#include "app/contest/GameGUIController.h"
#include "app/contest/PlayerAvatarController.h"
#include "app/contest/UpdatePlayerTimer.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "rules/contest/GameState.h"

namespace scenes {
namespace {

// Slot 0 bottom left, then round the board with the turn: top left, top right, bottom right.
constexpr std::array<engine::Vec2, rules::contest::kMaxSeats> kSlots{{{-200, -460}, {-200, 460}, {200, 460}, {200, -460}}};
constexpr float kPhoto = 96;
constexpr float kDice = 72;

ui::Sprite& picture(engine::Node& parent, const std::string& name, const std::string& art, engine::Vec2 at, engine::Vec2 size) {
  auto& node = parent.add_child(name);
  node.set_position(at);
  auto& sprite = node.add_component<ui::Sprite>(art);
  sprite.size = size;
  return sprite;
}

void build_dice(engine::Node& frame, float side) {
  auto& dice = frame.add_child("Dice");
  dice.set_position({side * 120, 0});
  // Coloured in the seat's colour once the table knows who sits where.
  picture(dice, "Background", "pawnBg", {}, {kDice + 18, kDice + 18});
  picture(dice, "Face", "Dice6", {}, {kDice, kDice});
  picture(dice, "Rolling", "diceRoll", {}, {kDice, kDice}).node().set_active(false);
  auto& arrow = picture(dice, "Arrow", "arrow", {0, kDice * 0.85f}, {40, 40});
  arrow.node().set_rotation(-90);
  // Dark, translucent and as large as the face, so the dice looks greyed out while this is shown.
  picture(dice, "Cover", "white", {}, {kDice, kDice}).color = {0.2f, 0.2f, 0.2f, 0.55f};
  dice.add_component<ui::Button>().size = {kDice, kDice};
  dice.add_component<contest::GameDiceController>(false);
}

void build_frame(engine::Node& parent, int slot) {
  const engine::Vec2 at = kSlots[static_cast<std::size_t>(slot)];
  // The sign mirrors the frame. Slot 0 at x -200 gets 1, so its dice lands at -200 + 120 = -80 and
  // its photo at -270; slot 3 at x 200 gets -1, giving 80 and 270.
  const float side = at.x < 0 ? 1.0f : -1.0f;  // the dice sits towards the middle
  auto& frame = parent.add_child(fmt::format("SeatSlot{}", slot));
  frame.set_position(at);
  picture(frame, "Plate", "panel", {side * 40, 0}, {300, 130});
  picture(frame, "Photo", "avatar", {-side * 70, 8}, {kPhoto, kPhoto});
  // 112 across against the photo's 96, which leaves a rim 8 wide around it.
  auto& timer = picture(frame, "Timer", "timer_circle", {-side * 70, 8}, {kPhoto + 16, kPhoto + 16});
  timer.fill_method = ui::FillMethod::Radial360;
  auto& tick = timer.node().add_component<ui::AudioSource>();
  tick.clip = "timer_warning";
  tick.loop = true;
  timer.node().add_component<contest::UpdatePlayerTimer>();
  timer.node().set_active(false);
  add_label(frame, "Name", "", {-side * 70, -58}, 22, {150, 28});
  // Only the starting offset is mirrored; the marks run left to right on both sides, 26 apart.
  for (int k = 0; k < contest::PlayerAvatarController::kMarks; ++k)
    picture(frame, fmt::format("Mark{}", k), "dot_off", {side * 10 + static_cast<float>(k) * 26, 44}, {20, 20});
  auto& badge = picture(frame, "Position", "Badges_1", {side * 20, -10}, {56, 56});
  add_label(badge.node(), "Place", "", {}, 22, {50, 40});
  badge.node().set_active(false);
  picture(frame, "Crown", "crown", {-side * 70, 70}, {56, 40}).node().set_active(false);
  add_label(frame, "Left", "LEFT", {-side * 70, 8}, 26).node().set_active(false);
  build_dice(frame, side);
  // Top slots 1 and 2 hang the bubble below the frame and the bottom slots raise it above, so it
  // opens towards the board: 460 - 110 = 350 and -460 + 110 = -350.
  auto& bubble = picture(frame, "ChatBubble", "popup", {side * 20, slot == 1 || slot == 2 ? -110.0f : 110.0f}, {230, 70});
  add_label(bubble.node(), "BubbleText", "", {}, 22, {210, 56}, true);
  picture(bubble.node(), "BubbleImage", "emoji_0", {}, {56, 56}).node().set_active(false);
  bubble.node().set_active(false);
  auto& avatar = frame.add_component<contest::PlayerAvatarController>();
  auto& tap = frame.add_component<ui::Button>();
  tap.size = {kPhoto, kPhoto};
  // The handler captures the avatar by reference, hence the tie to its liveness. The GUI
  // controller is looked up at the tap because build_game_scene adds it only after the frames; its
  // seat list then supplies the id of the seat shown in this slot.
  tap.on_click.add(avatar.liveness(), [&avatar] {
    auto* gui = contest::GameGUIController::Instance();
    for (const contest::PlayerObject& seat : gui->playerObjects)
      if (seat.avatar == &avatar) gui->ButtonClick(seat.id);
  });
  frame.set_active(false);
}

void build_auto_moves(engine::Node& parent) {
  auto& dots = parent.add_child("AutoMoves");
  dots.set_position({0, -590});
  add_label(dots, "Count", "", {0, 0}, 22, {300, 30});
  // Starting at -48 with steps of 24 centres a row of five dots, from -48 to 48; a different kDots
  // needs a different start.
  for (int k = 0; k < contest::AutoMovesDotsManager::kDots; ++k)
    picture(dots, fmt::format("Dot{}", k), "dot_on", {-48 + static_cast<float>(k) * 24, -30}, {18, 18});
  dots.add_component<contest::AutoMovesDotsManager>();
}

}  // namespace

void build_seat_frames(engine::Node& parent) {
  for (int slot = 0; slot < rules::contest::kMaxSeats; ++slot) build_frame(parent, slot);
  build_auto_moves(parent);
}

}  // namespace scenes
