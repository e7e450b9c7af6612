/*
 * Fills the chat panel with a column of phrase buttons and a block of emoji buttons, then attaches
 * the chat controller and hands it both grids. The buttons get node names ending in their index
 * and no click handler here.
 */
#include "app/scenes/socket/TableChatBuilder.h"

#include <array>
#include <string>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/socket/table/ChatPanelController.h"

namespace scenes {
namespace {

// The array's length sets the number of buttons, so an eighth phrase would become "Message7" with
// no other change.
constexpr std::array kPhrases{"Hello", "Good luck", "Well played", "Hurry up", "Oops", "Thanks", "Bye"};
constexpr int kEmoji = 8;

}  // namespace

void build_table_chat(engine::Node& chatPanel) {
  auto& phrases = chatPanel.add_child("MessageGrid");
  phrases.set_position({0, 340});
  auto& phraseGrid = phrases.add_component<ui::Grid>();
  phraseGrid.cell_size = {520, 72};
  for (std::size_t i = 0; i < kPhrases.size(); ++i)
    add_button(phrases, "Message" + std::to_string(i), kPhrases[i], {}, {500, 64});

  auto& emoji = chatPanel.add_child("EmojiGrid");
  // Four columns centred on the panel.
  emoji.set_position({-157.5f, -180});
  auto& emojiGrid = emoji.add_component<ui::Grid>();
  // Four column centres span 3 * 105 = 315, and half of that gives the grid's x of -157.5.
  emojiGrid.cell_size = {105, 105};
  emojiGrid.constraint_count = 4;
  for (int i = 0; i < kEmoji; ++i) {
    auto& button = emoji.add_child("Emoji" + std::to_string(i));
    button.add_component<ui::Sprite>("emoji_" + std::to_string(i)).size = {90, 90};
    button.add_component<ui::Button>();
  }

  // Laid out once, on the grids' first update.
  phraseGrid.reposition_now = true;
  emojiGrid.reposition_now = true;

  auto& chat = chatPanel.add_component<offlineplay::ChatPanelController>();
  chat.MessageGrid = &phraseGrid;
  chat.EmojiGrid = &emojiGrid;
}

}  // namespace scenes
