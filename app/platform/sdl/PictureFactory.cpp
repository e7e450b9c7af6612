#include "app/platform/sdl/PictureFactory.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "app/platform/sdl/BoardPainter.h"
#include "app/platform/sdl/FaceArt.h"
#include "app/platform/sdl/IconArt.h"
#include "app/platform/sdl/PieceArt.h"
#include "app/platform/sdl/SeatColors.h"
#include "common/Log.h"

namespace sdl {
namespace {

// A whole decimal number in [low, high] written without sign, spaces or leading zeros; empty
// otherwise.
std::optional<int> number_in(std::string_view text, int low, int high) {
  if (text.empty() || text.size() > 3 || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The rest of `name` after `prefix`, when it starts with it.
std::optional<std::string_view> after(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  return name.substr(prefix.size());
}

}  // namespace

PictureFactory::PictureFactory(FontSet& fonts, float detail) : fonts_(fonts) { set_detail(detail); }

void PictureFactory::set_board_plan(BoardKind kind, BoardPlan plan) {
  plans_[kind == BoardKind::FourSeat ? 0 : 1] = std::move(plan);
}

void PictureFactory::set_detail(float detail) { detail_ = std::clamp(detail, 0.25f, 4.0f); }

SurfacePtr PictureFactory::placeholder(std::string_view name) { return art::placeholder(fonts_, name, detail_); }

SurfacePtr PictureFactory::make(std::string_view name) {
  const float d = detail_;
  using Painted = SurfacePtr (*)(Rgba, float);
  static constexpr std::array<std::pair<std::string_view, Painted>, 4> kSeatPictures{{
      {"pawnBg_", &art::yard_spot},
      {"pawn_", &art::pawn},
      {"timer_circle_", &art::timer_ring},
      {"TurnMark_", &art::turn_frame},
  }};
  for (const auto& [prefix, paint] : kSeatPictures) {
    if (auto colour = after(name, prefix)) {
      const auto value = seat_color_value(*colour);
      return value ? paint(seat_color_rgba(*value), d) : nullptr;
    }
  }
  if (name.starts_with("board4p_") || name.starts_with("board6p_")) return board(name);
  if (auto face = after(name, "Dice")) {
    const auto value = number_in(*face, 1, 6);
    return value ? art::die_face(*value, d) : nullptr;
  }
  if (name == "diceRoll") return art::dice_roll(d);
  if (auto rank = after(name, "Badges_")) {
    const auto value = number_in(*rank, 1, 3);
    return value ? art::badge(fonts_, *value, d) : nullptr;
  }
  if (auto index = after(name, "avatar_")) {
    const auto value = number_in(*index, 0, art::kAvatarCount - 1);
    return value ? art::avatar(*value, d) : nullptr;
  }
  if (const auto reel = number_in(name, 10, art::kAvatarCount - 1)) return art::avatar(*reel, d);
  if (auto index = after(name, "emoji_")) {
    const auto value = number_in(*index, 0, art::kEmojiCount - 1);
    return value ? art::emoji(*value, d) : nullptr;
  }
  if (name == "particle_arrive") return art::sparkle({255, 208, 60, 255}, d);
  if (name == "particle_capture") return art::sparkle({255, 96, 40, 255}, d);
  if (name == "spark" || name.starts_with("particle_")) return art::sparkle(kWhite, d);
  if (name == "glow") return art::glow(d);
  if (name == "white") return art::white(d);
  if (name == "button") return art::button(d);
  if (name == "panel") return art::panel(d);
  if (name == "toggle_on") return art::toggle(true, d);
  if (name == "toggle_off") return art::toggle(false, d);
  if (name == "star") return art::star(d);
  if (name == "arrow") return art::arrow(d);
  if (name == "crown") return art::crown(d);
  if (name == "coin") return art::coin(d);
  return nullptr;
}

SurfacePtr PictureFactory::board(std::string_view name) {
  const bool four = name.starts_with("board4p_");
  std::string_view rest = name.substr(8);
  const bool arrows = rest.starts_with("arrows_");
  if (arrows) rest.remove_prefix(7);
  const auto own = seat_color_value(rest);
  const auto& plan = plans_[four ? 0 : 1];
  if (!own || !plan) return nullptr;
  std::vector<Rgba> colours;
  for (int position = 0; position < plan->seats; ++position) {
    colours.push_back(seat_color_rgba(seat_color_at(*own, position, plan->seats)));
  }
  auto painted = arrows ? paint_board_arrows(*plan, colours, detail_) : paint_board(*plan, colours, detail_);
  if (!painted) {
    ludo::logf("pictures: cannot paint {}: {}", name, painted.error());
    return nullptr;
  }
  return std::move(painted).value();
}

}  // namespace sdl
