/*
 * Builds the contest table's popups as node trees and wires their buttons to the controllers that
 * act on them. Chat and player info call a controller created here, while the end window's main
 * buttons reach the table's GameGUIController through its Instance() at the time of the tap. Most
 * handlers are registered with a controller's liveness, so that controller has to be added before
 * its buttons. The texts written here are placeholders or fixed captions, and nodes are named so
 * that they can be found again by name.
 */
#include "app/scenes/contest/TablePanelsBuilder.h"

#include <array>
#include <fmt/format.h>
#include <string>

#include "app/contest/ChatWindowController.h"
#include "app/contest/GameFinishWindowController.h"
#include "app/contest/GameGUIController.h"
#include "app/contest/PlayerInfoController.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/PopupBackdrop.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {
namespace {

// The window starts out active, because add_backdrop needs only the node and its parent; a caller
// that wants it hidden switches it off once its contents are built. The backdrop becomes a
// sibling, so `parent` gets two new children for each call.
engine::Node& popup(engine::Node& parent, const std::string& name, engine::Vec2 size) {
  auto& window = parent.add_child(name);
  window.add_component<ui::Sprite>("popup").size = size;
  add_backdrop(window);
  return window;
}

void build_chat(engine::Node& parent) {
  auto& chat = parent.add_child("Chat");
  // The controller sits on the Chat node and not on the window, so hiding the window leaves both
  // the controller and the chat button active.
  auto& controller = chat.add_component<contest::ChatWindowController>();
  add_button(chat, "ChatButton", "CHAT", {270, -590}, {150, 64}, ButtonStyle::Secondary)
      .on_click.add(controller.liveness(), [&controller] { controller.ShowHideChatWindow(); });
  auto& window = popup(chat, "ChatWindow", {640, 900});
  add_label(window, "Title", "Quick chat", {0, 400}, 34, {500, 44});
  add_close(window, {280, 400}, [&controller] { controller.ShowHideChatWindow(); });
  auto& phrases = window.add_child("Phrases");
  phrases.set_position({-150, 330});
  auto& grid = phrases.add_component<ui::Grid>();
  grid.cell_size = {300, 58};
  grid.constraint_count = 2;
  for (std::size_t i = 0; i < contest::ChatWindowController::kPhrases.size(); ++i) {
    // The handler captures its own copy of the phrase, as this local ends with the loop pass. The
    // 288 by 50 button in a 300 by 58 cell leaves gaps of 12 across and 8 down.
    const std::string phrase(contest::ChatWindowController::kPhrases[i]);
    add_button(phrases, fmt::format("Phrase{}", i), phrase, {}, {288, 50}, ButtonStyle::Secondary)
        .on_click.add(controller.liveness(), [&controller, phrase] { controller.SendMessageEvent(phrase); });
  }
  auto& emoji = window.add_child("Emoji");
  emoji.set_position({-225, -250});
  auto& emojiGrid = emoji.add_component<ui::Grid>();
  emojiGrid.cell_size = {90, 90};
  emojiGrid.constraint_count = 6;
  for (int i = 0; i < contest::ChatWindowController::kEmojiCount; ++i) {
    auto& button = emoji.add_child(fmt::format("Emoji{}", i));
    button.add_component<ui::Sprite>(fmt::format("emoji_{}", i)).size = {76, 76};
    // The index is captured by value: a reference to the loop variable would dangle by the time of
    // a tap.
    button.add_component<ui::Button>().on_click.add(controller.liveness(), [&controller, i] { controller.SendMessageEventEmoji(i); });
  }
  // Requested only now that both grids have all their children, which were created without
  // positions of their own.
  grid.reposition_now = true;
  emojiGrid.reposition_now = true;
  window.set_active(false);
}

// What helps while the others play on.
void build_tip_panel(engine::Node& window) {
  // A child of the end window, so it cannot show while that window is hidden. It gets no backdrop
  // of its own.
  auto& panel = window.add_child("TipPanel");
  panel.add_component<ui::Sprite>("popup").size = {560, 560};
  add_label(panel, "Title", "Tips", {0, 230}, 34, {460, 44});
  constexpr std::array<const char*, 4> kTips{
      "Keep pawns on protected squares while others are near.",
      "Two pawns of one colour move as a pair and block the way.",
      "In Master and Quick, capture a pawn first to open your home.",
      "Roll within 20 seconds: a silent turn is played for you."};
  // Tips step down by 100 from y = 130, giving 130, 30, -70 and -170; a box 80 high leaves 20
  // between wrapped tips.
  for (std::size_t k = 0; k < kTips.size(); ++k)
    add_label(panel, fmt::format("Tip{}", k), kTips[k], {0, 130 - static_cast<float>(k) * 100}, 24, {480, 80}, true);
  add_close(panel, {240, 240}, [&panel] { panel.set_active(false); });
  panel.set_active(false);
}

// Everything is built while the window is active, and the window is hidden as the last step.
void build_finish_window(engine::Node& parent) {
  auto& window = popup(parent, "GameFinishWindow", {620, 860});
  add_label(window, "Title", "Game Over", {0, 370}, 44, {360, 56});
  const std::array<const char*, 3> places{"1st", "2nd", "3rd"};
  for (int k = 0; k < 3; ++k) {
    // The three prize columns stand at x = -190, 0 and 190; a label width of 170 keeps 20 between
    // neighbours.
    const float x = -190 + static_cast<float>(k) * 190;
    add_label(window, fmt::format("PrizePlace{}", k + 1), places[static_cast<std::size_t>(k)], {x, 290}, 26, {170, 32});
    add_label(window, fmt::format("Prize{}", k + 1), "0.00", {x, 250}, 30, {170, 36});
  }
  for (int k = 0; k < contest::GameFinishWindowController::kRows; ++k) {
    auto& row = window.add_child(fmt::format("Row{}", k));
    // Row 0 stands at y = 150, row 1 at 50, row 2 at -50; raising kRows pushes rows down towards
    // the buttons at -240.
    row.set_position({0, 150 - static_cast<float>(k) * 100});
    auto& mine = row.add_child("Mine");
    // 20 wider and 10 taller than the plate, so the mark shows as a rim of 10 at the sides and 5
    // above and below.
    mine.add_component<ui::Sprite>("outline_chosen").size = {540, 90};
    mine.set_active(false);
    row.add_child("Plate").add_component<ui::Sprite>("row").size = {520, 80};
    auto& photo = row.add_child("Photo");
    photo.set_position({-210, 0});
    photo.add_component<ui::Sprite>("avatar").size = {64, 64};
    add_label(row, "Name", "", {40, 0}, 28, {380, 40});
    // Rows start hidden with an empty name, so no blank plate shows before a row is filled in and
    // activated.
    row.set_active(false);
  }
  // Added ahead of the buttons because their handlers are tied to its liveness.
  auto& finish = window.add_component<contest::GameFinishWindowController>();
  // The handler captures nothing and asks for the table controller when tapped, so none has to
  // exist while the panels are built, but one must by then.
  add_button(window, "Leave", "Leave", {0, -330}, {260, 90}).on_click.add(finish.liveness(), [] {
    contest::GameGUIController::Instance()->LeaveGame(true);
  });
  add_button(window, "ShareScore", "Share score", {-150, -240}, {250, 70}, ButtonStyle::Secondary)
      .on_click.add(finish.liveness(), [] { contest::GameGUIController::Instance()->ShareScreenShot(); });
  add_button(window, "Invite", "Invite friends", {150, -240}, {250, 70}, ButtonStyle::Secondary)
      .on_click.add(finish.liveness(), [] { contest::GameGUIController::Instance()->FacebookShare(); });
  auto& tip = add_button(window, "TipButton", "Tips", {240, 370}, {100, 56}, ButtonStyle::Secondary);
  tip.on_click.add(finish.liveness(), [] { contest::GameGUIController::Instance()->TIPButton(); });
  tip.node().set_active(false);
  build_tip_panel(window);
  window.set_active(false);
}

void build_player_info(engine::Node& parent) {
  auto& window = popup(parent, "PlayerInfo", {560, 520});
  add_label(window, "Name", "", {0, 180}, 34, {460, 44});
  add_label(window, "FourSeatWins", "Four-seat wins: 0", {0, 100}, 26, {460, 34});
  add_label(window, "FriendAdded", "Friend request sent", {0, 30}, 26, {460, 34}).node().set_active(false);
  // Has the same place and size as AddFriend below, so the two are alternatives: with both active
  // they would cover each other.
  add_button(window, "EditProfile", "Edit profile", {0, -120}, {280, 84});
  auto& info = window.add_component<contest::PlayerInfoController>();
  add_button(window, "AddFriend", "Add friend", {0, -120}, {280, 84}).on_click.add(info.liveness(), [&info] {
    auto* gui = contest::GameGUIController::Instance();
    // The seat is looked up at the tap, since CurrentPlayerID may have changed after the window
    // was built. A negative seat stops the && before the cast, which would turn -1 into a huge
    // index; the click then counts as one on a player who is not a bot.
    const int seat = gui->GetPlayerPosition(gui->CurrentPlayerID);
    info.AddFriendButtonClick(seat >= 0 && gui->playerObjects[static_cast<std::size_t>(seat)].isBot);
  });
  add_close(window, {250, 230}, [&window] { window.set_active(false); });
}

}  // namespace

// No builder refers to another's nodes, so their order only sets the order of the children under
// `parent`.
void build_contest_panels(engine::Node& parent) {
  build_chat(parent);
  build_player_info(parent);
  build_finish_window(parent);
}

}  // namespace scenes
