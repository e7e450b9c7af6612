#pragma once
// Every picture the app names, generated in code: boards, pawns, yard spots, turn dials and
// frames, dice, badges, avatars, reel pictures, emoji, effects and the generic shapes. Pictures
// are drawn at `detail` pixels per canvas unit; their natural size in canvas units does not
// depend on it.

#include <array>
#include <optional>
#include <string_view>

#include "app/platform/sdl/BoardPlan.h"
#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/SdlHandles.h"

namespace sdl {

enum class BoardKind { FourSeat, SixSeat };

class PictureFactory {
 public:
  explicit PictureFactory(FontSet& fonts, float detail = 1);

  // The plan "board4p_{colour}" (FourSeat) or "board6p_{colour}" (SixSeat), their arrow
  // overlays "board4p_arrows_{colour}" / "board6p_arrows_{colour}", the undressed (white)
  // arrows "arrows4p" / "arrows6p" and the line overlays "line4p" / "line6p" are painted from.
  // Until a plan is given those names get the placeholder.
  void set_board_plan(BoardKind kind, BoardPlan plan);

  float detail() const { return detail_; }
  // Pixels per canvas unit of pictures made from now on; values outside 0.25..4 are clamped.
  void set_detail(float detail);

  // The picture called `name`; null when no picture has that name (or SDL has no memory).
  SurfacePtr make(std::string_view name);
  // The visible stand-in for a name no picture answers to: magenta, with its initials.
  SurfacePtr placeholder(std::string_view name);

 private:
  enum class BoardPart { Board, Arrows, Lines, Unknown };
  // A board picture asked for by name; own is the player's colour value when the name has one.
  struct BoardRequest {
    BoardKind kind;
    BoardPart part;
    std::optional<int> own;
    SurfacePtr operator()(PictureFactory& factory) const;
  };
  static std::optional<BoardRequest> board_picture(std::string_view name);
  // The lobby's pictures; null for other names.
  SurfacePtr menu_picture(std::string_view name);

  FontSet& fonts_;
  float detail_ = 1;
  std::array<std::optional<BoardPlan>, 2> plans_;
};

}  // namespace sdl
