/*
 * Lays out a profile's figures as a table of captioned labels. The rows come from kPairs, one
 * figure on each side of the middle, and the values start at "0" under node names that other code
 * can look up.
 */
#include "app/scenes/socket/ProfileFigures.h"

#include <string>

#include "app/platform/engine/Node.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {
namespace {

struct Figure {
  const char* name;
  const char* caption;
};

constexpr float kColumn = 160;     // each pair's distance from the middle
constexpr float kRowStep = 70;
constexpr float kCaptionRise = 22; // a caption above its figure

// The first string is the node's name and the second the text shown, so a caption can change
// without affecting lookups.
const Figure kPairs[][2] = {{{"Points", "Coins"}, {"Level", "Friends referred"}},
                            {{"Online_played", "Online games"}, {"Online_won", "Online wins"}},
                            {{"Friend_played", "Friend games"}, {"Friend_won", "Friend wins"}},
                            {{"Tokenscaptured_mine", "Pawns lost"}, {"Tokenscaptured_opponents", "Pawns taken"}},
                            {{"Winstreaks_current", "Win streak"}, {"Winstreaks_best", "Best streak"}}};

void add_figure(engine::Node& screen, const Figure& figure, engine::Vec2 at) {
  add_label(screen, std::string(figure.name) + "Caption", figure.caption, at + engine::Vec2{0, kCaptionRise}, 20);
  add_label(screen, figure.name, "0", at + engine::Vec2{0, -8}, 30);
}

}  // namespace

void add_profile_figures(engine::Node& screen, float top) {
  add_label(screen, "ID", "", {0, top});
  // With top at 200 the id stands at 200, the first pair at 130 and the fifth at -150.
  float y = top - kRowStep;
  for (const auto& pair : kPairs) {
    add_figure(screen, pair[0], {-kColumn, y});
    add_figure(screen, pair[1], {kColumn, y});
    y -= kRowStep;
  }
}

}  // namespace scenes
