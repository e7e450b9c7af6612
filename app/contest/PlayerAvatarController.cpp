/*
 * Updates a seat's frame by looking up its parts by name on each call and skipping a part that is
 * not found. The state flags change together with the picture: a final place sets finished and
 * clears Active, while leaving the room only clears Active. ShowChat fills and opens the bubble,
 * then starts the sequence that closes it.
 */
#include "app/contest/PlayerAvatarController.h"

#include <fmt/format.h>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"

namespace contest {
namespace {

// The label may sit on a child of the part, whereas picture_of looks on the part itself. Both
// return null when the part or its component is missing, so callers test the result.
ui::Label* label_of(const engine::Node& frame, const char* part) {
  engine::Node* node = frame.find(part);
  return node != nullptr ? node->get_component_in_children<ui::Label>() : nullptr;
}

ui::Sprite* picture_of(const engine::Node& frame, const char* part) {
  engine::Node* node = frame.find(part);
  return node != nullptr ? node->get_component<ui::Sprite>() : nullptr;
}

}  // namespace

void PlayerAvatarController::ShowSeat(const std::string& name, const std::string& photo) {
  if (ui::Label* label = label_of(node(), "Name")) label->text = name;
  // An empty photo leaves the picture already on the frame.
  if (ui::Sprite* picture = picture_of(node(), "Photo"); picture != nullptr && !photo.empty()) picture->picture = photo;
}

void PlayerAvatarController::ShowMissed(int missed) {
  // Each mark is set either way, so a lower value also turns marks off: -1 clears all three, and 1
  // lights Mark0 and Mark1 but not Mark2.
  for (int k = 0; k < kMarks; ++k)
    if (ui::Sprite* mark = picture_of(node(), fmt::format("Mark{}", k).c_str())) mark->picture = k <= missed ? "dot_on" : "dot_off";
}

void PlayerAvatarController::setPositionSprite(int place) {
  finished = true;
  Active = false;
  if (engine::Node* badge = node().find("Position")) {
    badge->set_active(true);
    // The first three places have a badge of their own; a later one is written on a plain one.
    const bool medal = place <= kMedals;
    // Place 2 shows Badges_2 with an empty label; place 4 shows button_secondary with the text #4.
    if (auto* picture = badge->get_component<ui::Sprite>()) picture->picture = medal ? fmt::format("Badges_{}", place) : "button_secondary";
    if (auto* label = badge->get_component_in_children<ui::Label>()) label->text = medal ? "" : fmt::format("#{}", place);
  }
  // Set either way, so a place other than the first also hides a crown that was showing.
  if (engine::Node* crown = node().find("Crown")) crown->set_active(place == 1);
}

void PlayerAvatarController::PlayerLeftRoom() {
  Active = false;
  if (ui::Label* label = label_of(node(), "Name")) label->text.clear();
  if (engine::Node* left = node().find("Left")) left->set_active(true);
}

void PlayerAvatarController::ShowChat(const std::string& phrase, int emoji) {
  engine::Node* bubble = node().find("ChatBubble");
  if (bubble == nullptr) return;
  bubble->set_active(true);
  if (ui::Label* text = label_of(*bubble, "BubbleText")) text->text = phrase;
  if (engine::Node* image = bubble->find("BubbleImage")) {
    // A negative number hides the image, so a picture from an earlier line does not stay beside a
    // phrase. The reverse holds as well: TablePlay passes an emoji only with an empty phrase,
    // which blanks the old text.
    image->set_active(emoji >= 0);
    if (auto* picture = image->get_component<ui::Sprite>(); picture != nullptr && emoji >= 0)
      picture->picture = fmt::format("emoji_{}", emoji);
  }
  start_sequence(HideBubbleLater());
}

engine::Sequence PlayerAvatarController::HideBubbleLater() {
  co_await engine::wait(kBubbleSeconds);
  if (engine::Node* bubble = node().find("ChatBubble")) bubble->set_active(false);
}

}  // namespace contest
