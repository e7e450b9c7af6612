/*
 * Picks the title and text of the rules panel for a game variant: a shared opening, then a tail on
 * what is special to the variant and how it is won.
 */
#include "app/socket/table/TableRules.h"

namespace offlineplay {
namespace {

// Ends at a full stop without a space, so each tail below begins with one.
constexpr const char* kCommon =
    "Roll a 6 to bring a pawn out of the yard; a 6 also gives another roll. Move a pawn as many "
    "squares as the die shows. Landing on a square with a single pawn of another colour sends "
    "it back to its yard and gives another roll; star squares are safe.";

}  // namespace

RulesText rules_of(GameMode variant) {
  switch (variant) {
    case GameMode::quick:
      return {"Quick rules",
              std::string(kCommon) + " Your pawns go round again until one of them has landed on a "
                                     "single pawn; then the home stretch opens, and the first pawn "
                                     "home wins."};
    case GameMode::arrow:
      return {"Arrow rules", std::string(kCommon) + " A pawn that stops where an arrow starts may ride it forward. "
                                              "Bring all four pawns home to win."};
    // Classic shares the return below the switch with values outside the listed cases, so every
    // path gives a text.
    case GameMode::classic:
      break;
  }
  return {"Classic rules", std::string(kCommon) + " Bring all four pawns home to win."};
}

}  // namespace offlineplay
