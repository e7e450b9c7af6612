/*
 * Builds one seat's panel from the photo outwards: dial, chat bubbles, name, marks, switch and
 * die, then the controller that runs them. Several parts are created inactive or disabled, so a
 * fresh panel shows an empty seat without notices. The die has its own helper and controllers. The
 * seat controller is returned, and the photo's tap is wired to it.
 */
#include "app/scenes/socket/SeatPanelBuilder.h"

#include <string>

#include "app/platform/engine/Node.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/socket/table/ImageDownload.h"
#include "app/socket/table/LudoDiceController.h"
#include "app/socket/table/LudoDiceRollController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/TableNames.h"

namespace scenes {
namespace {

namespace names = offlineplay::names;

// Returns the sprite and not the node, so that callers can go on to set its colour or fill; they
// reach the node through node().
ui::Sprite& add_picture(engine::Node& parent, const char* name, const char* picture, engine::Vec2 at, engine::Vec2 size) {
  auto& node = parent.add_child(name);
  node.set_position(at);
  auto& sprite = node.add_component<ui::Sprite>(picture);
  sprite.size = size;
  return sprite;
}

// The die and the automatic-play switch stand in a column right of the photo, clear of its dial.
constexpr float kSideColumn = 92;
constexpr float kNameWidth = 170;

// Stacks three pictures at one spot: the resting die, the rolling one and the rolled value. Only
// the first starts active, so the other two do not cover it.
void build_dice(engine::Node& panel) {
  auto& dice = panel.add_child(names::kDice);
  // At 92 across, a 64-wide die spans 60 to 124. That clears the dial, which ends at 56, and
  // matches the right reach of 124 in kSeatPanelReach, so a change here must be made there too.
  dice.set_position({kSideColumn, 20});
  add_picture(dice, names::kDiceInit, "Dice", {}, {64, 64}).node().add_component<ui::Button>();
  auto& roll = add_picture(dice, names::kDiceRoll, "diceRoll", {}, {64, 64}).node();
  roll.add_component<offlineplay::LudoDiceRollController>();
  roll.set_active(false);
  add_picture(dice, names::kDiceValue, "Dice1", {}, {64, 64}).node().set_active(false);
  dice.add_component<offlineplay::LudoDiceController>();
}

}  // namespace

offlineplay::LudoPlayerController& build_seat_panel(engine::Node& parent, int position, engine::Vec2 at,
                                                    engine::Node& pawns) {
  auto& panel = parent.add_child("Player" + std::to_string(position));
  panel.set_position(at);

  auto& photoPanel = panel.add_child(names::kPhotoPanel);
  auto& photo = add_picture(photoPanel, "Photo", "avatar", {}, {96, 96});
  photo.node().add_component<offlineplay::ImageDownload>();
  // Kept for the end of the function, because the tap needs the seat controller, which does not
  // exist yet.
  auto& photoTap = photo.node().add_component<ui::Button>();

  auto& dialHolder = panel.add_child(names::kTimer);
  auto& dial = add_picture(dialHolder, "Dial", "timer_circle", {}, {112, 112});
  // Radial fill lets the circle be drawn as a partial sweep instead of whole.
  dial.fill_method = ui::FillMethod::Radial360;
  dial.node().add_component<ui::AudioSource>().clip = "timer_warning";

  auto& chat = panel.add_child(names::kChat);
  chat.set_position({0, 90});
  // A phrase shows on a speech bubble over the photo.
  auto& bubble = add_picture(chat, "TextBubble", "toast", {}, {200, 54});
  add_label(bubble.node(), "Text", "", {}, 24, {184, 44});
  bubble.node().set_active(false);
  add_picture(chat, "EmojiBubble", "emoji_0", {}, {64, 64}).node().set_active(false);

  // A long name shrinks to stay under its photo, clear of the neighbouring panels.
  add_label(panel, names::kNickname, "", {0, -70}, 26, {kNameWidth, 34});
  auto& mark = add_picture(panel, names::kTurnMark, "TurnMark", {}, {120, 120});
  mark.node().set_opacity(0.09f);
  // The fade is attached but disabled, so the mark keeps its faint 0.09 opacity until the tween is
  // enabled.
  mark.node().add_component<engine::TweenAlpha>().set_enabled(false);

  auto& toggle = panel.add_child(names::kAutoToggle);
  toggle.set_position({kSideColumn, -40});
  toggle.add_component<ui::Sprite>("auto_toggle").size = {56, 32};
  toggle.add_component<ui::Toggle>();
  add_label(panel, names::kQuickMode, "QUICK", {0, -36}, 20).node().set_active(false);
  add_label(panel, names::kLeave, "LEFT", {0, 0}, 30).node().set_active(false);
  // Marks a seat the computer plays, on the lower part of the photo, inside the turn dial.
  auto& badge = add_picture(panel, names::kComputerBadge, "white", {0, -28}, {52, 26});
  badge.color = {0.1f, 0.1f, 0.12f, 0.85f};
  add_label(badge.node(), "Text", "CPU", {}, 18);
  badge.node().set_active(false);
  build_dice(panel);

  // Added last, when the panel's children are already in place.
  auto& seat = panel.add_component<offlineplay::LudoPlayerController>();
  seat.TurnId = position;
  // The pawns live under another parent, so the seat only points to them; that node must stay
  // alive as long as the seat uses it.
  seat.Pawns = &pawns;
  // The handler is tied to the seat's liveness because it captures the seat by reference.
  photoTap.on_click.add(seat.liveness(), [&seat] { seat.OnClick_UserDetail(); });
  return seat;
}

}  // namespace scenes
