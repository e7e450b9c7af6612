/*
 * Turns a picture name into a newly painted surface by trying name patterns in a fixed order.
 * make() goes from seat-coloured pieces through boards, dice, faces and effects to plain shapes,
 * and hands what is left to art::kit_picture. A board name is first parsed into a BoardRequest,
 * which then paints from the plan kept for its kind. Nothing is cached here: each call paints
 * again at the current detail_, so a caller that keeps surfaces has to drop them after
 * set_detail() or set_board_plan().
 */
#include "app/platform/sdl/PictureFactory.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "app/platform/sdl/BoardPainter.h"
#include "app/platform/sdl/FaceArt.h"
#include "app/platform/sdl/IconArt.h"
#include "app/platform/sdl/KitArt.h"
#include "app/platform/sdl/MenuArt.h"
#include "app/platform/sdl/PieceArt.h"
#include "app/platform/sdl/SeatColors.h"
#include "common/Log.h"

namespace sdl {
namespace {

// A whole decimal number in [low, high] written without sign, spaces or leading zeros; empty
// otherwise.
std::optional<int> number_in(std::string_view text, int low, int high) {
  // Three characters at most keep the value under 1000, far from overflowing an int. "0" passes
  // but "07" does not, so padded spellings do not become extra names for one picture.
  if (text.empty() || text.size() > 3 || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so the end is checked too: "1x"
  // would otherwise count as 1.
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

// Goes through set_detail() so that the starting detail is clamped like later ones.
PictureFactory::PictureFactory(FontSet& fonts, float detail) : fonts_(fonts) { set_detail(detail); }

void PictureFactory::set_board_plan(BoardKind kind, BoardPlan plan) {
  // BoardRequest reads the plan back with the same mapping of kind to slot; the two must stay in
  // step.
  plans_[kind == BoardKind::FourSeat ? 0 : 1] = std::move(plan);
}

void PictureFactory::set_detail(float detail) { detail_ = std::clamp(detail, 0.25f, 4.0f); }

SurfacePtr PictureFactory::placeholder(std::string_view name) { return art::placeholder(fonts_, name, detail_); }

SurfacePtr PictureFactory::make(std::string_view name) {
  const float d = detail_;
  // Has to come before the seat pictures: "pawn_" would match it and take "highlight" for a
  // colour.
  if (name == "pawn_highlight") return art::pawn_highlight(d);
  using Painted = SurfacePtr (*)(Rgba, float);
  static constexpr std::array<std::pair<std::string_view, Painted>, 4> kSeatPictures{{
      {"pawnBg_", &art::yard_spot},
      {"pawn_", &art::pawn},
      {"timer_circle_", &art::timer_ring},
      {"TurnMark_", &art::turn_frame},
  }};
  for (const auto& [prefix, paint] : kSeatPictures) {
    // The bare name is the piece before the table dresses it for a seat.
    if (name == prefix.substr(0, prefix.size() - 1)) return paint(art::kUndressed, d);
    // A matching prefix settles the answer: when the rest is no colour the result is null, and the
    // later patterns are not tried.
    if (auto colour = after(name, prefix)) {
      const auto value = seat_color_value(*colour);
      return value ? paint(seat_color_rgba(*value), d) : nullptr;
    }
  }
  if (const auto board = board_picture(name)) return (*board)(*this);
  // The bare name is tested first, since the prefix test below would match it as well and find no
  // number after it. "diceRoll" has a small d and so passes both.
  if (name == "Dice") return art::die_waiting(d);
  if (auto face = after(name, "Dice")) {
    const auto value = number_in(*face, 1, 6);
    return value ? art::die_face(*value, d) : nullptr;
  }
  if (name == "diceRoll") return art::dice_roll(d);
  if (auto rank = after(name, "Badges_")) {
    const auto value = number_in(*rank, 1, 3);
    return value ? art::badge(fonts_, *value, d) : nullptr;
  }
  // A downloaded photo is named by its address; until it can be shown, the default face stands in.
  if (name == "avatar" || name.starts_with("http://") || name.starts_with("https://")) return art::default_avatar(d);
  if (auto index = after(name, "avatar_")) {
    const auto value = number_in(*index, 0, art::kAvatarCount - 1);
    return value ? art::avatar(*value, d) : nullptr;
  }
  // A bare number is an avatar only from 10 up; a single digit falls through to the later
  // patterns.
  if (const auto reel = number_in(name, 10, art::kAvatarCount - 1)) return art::avatar(*reel, d);
  if (auto number = after(name, "Avatar")) {
    const auto value = number_in(*number, 1, art::kAvatarCount);
    // These names count from one and the avatars from zero, so "Avatar1" is the same picture as
    // "avatar_0".
    return value ? art::avatar(*value - 1, d) : nullptr;
  }
  if (auto index = after(name, "emoji_")) {
    const auto value = number_in(*index, 0, art::kEmojiCount - 1);
    return value ? art::emoji(*value, d) : nullptr;
  }
  // The named particles must stay above the "particle_" prefix test, which paints whatever else
  // starts that way white.
  if (name == "particle_arrive" || name == "ArrowEffect") return art::sparkle({255, 208, 60, 255}, d);
  if (name == "particle_capture") return art::sparkle({255, 96, 40, 255}, d);
  if (name == "Firework") return art::sparkle({255, 90, 170, 255}, d);
  if (name == "spark" || name.starts_with("particle_")) return art::sparkle(kWhite, d);
  if (name == "glow") return art::glow(d);
  if (name == "white") return art::white(d);
  if (name == "button") return art::button(d);
  if (name == "panel") return art::panel(d);
  if (name == "popup") return art::popup(d);
  if (name == "toggle" || name == "toggle_off") return art::chip(false, d);
  if (name == "toggle_on") return art::chip(true, d);
  if (name == "switch_on") return art::toggle(true, d);
  if (name == "switch_off") return art::toggle(false, d);
  // Null here means the name was not answered, so the search goes on.
  if (auto made = menu_picture(name)) return made;
  if (name == "auto_toggle" || name == "auto_toggle_off") return art::auto_toggle(fonts_, false, d);
  if (name == "auto_toggle_on") return art::auto_toggle(fonts_, true, d);
  if (name == "star") return art::star(d);
  if (name == "arrow") return art::arrow(d);
  if (name == "crown") return art::crown(d);
  if (name == "coin" || name == "CoinEffect") return art::coin(d);
  return art::kit_picture(name, d);
}

SurfacePtr PictureFactory::menu_picture(std::string_view name) {
  const float d = detail_;
  if (name == "banner") return art::banner(d);
  if (name == "input") return art::text_field(d);
  if (name == "row") return art::list_row(d);
  if (name == "wheel") return art::wheel(d);
  if (name == "needle") return art::needle(d);
  if (name == "coin_burst") return art::coin_burst(d);
  if (name == "dot_off") return art::lamp(false, d);
  if (name == "dot_on") return art::lamp(true, d);
  if (name == "vs") return art::versus(fonts_, d);
  if (name == "coin_box") return art::coin_box(d);
  if (name == "slot") return art::seat_slot(d);
  return nullptr;
}

// Parses without painting. "line6p" ends in "6p" and leaves the stem "line"; "board6p_arrows_red"
// loses "board6p_", then "arrows_", and leaves "red" to be looked up as the player's colour. An
// empty result tells make() to try its other patterns.
std::optional<PictureFactory::BoardRequest> PictureFactory::board_picture(std::string_view name) {
  // "board4p_{colour}", "board4p_arrows_{colour}", and the undressed overlays "arrows4p" and
  // "line4p"; the same with 6p.
  for (const BoardKind kind : {BoardKind::FourSeat, BoardKind::SixSeat}) {
    const std::string_view seats = kind == BoardKind::FourSeat ? "4p" : "6p";
    if (name.size() > seats.size() && name.ends_with(seats)) {
      const std::string_view stem = name.substr(0, name.size() - seats.size());
      if (stem == "line") return BoardRequest{kind, BoardPart::Lines, std::nullopt};
      if (stem == "arrows") return BoardRequest{kind, BoardPart::Arrows, std::nullopt};
    }
    const std::string prefix = "board" + std::string(seats) + "_";
    if (auto rest = after(name, prefix)) {
      const bool arrows = rest->starts_with("arrows_");
      // 7 is the length of "arrows_".
      if (arrows) rest->remove_prefix(7);
      const auto own = seat_color_value(*rest);
      // A board name with a bad colour still counts as a board name: Unknown makes the request
      // answer null, where an empty optional would send make() on through the other patterns.
      if (!own) return BoardRequest{kind, BoardPart::Unknown, std::nullopt};
      return BoardRequest{kind, arrows ? BoardPart::Arrows : BoardPart::Board, own};
    }
  }
  return std::nullopt;
}

// Paints from the factory's plan and detail at the time of the call. A missing plan gives null,
// which the picture library turns into a placeholder.
SurfacePtr PictureFactory::BoardRequest::operator()(PictureFactory& factory) const {
  const auto& plan = factory.plans_[kind == BoardKind::FourSeat ? 0 : 1];
  if (part == BoardPart::Unknown || !plan) return nullptr;
  // Undressed arrows are all white: no seat colour is known for them.
  std::vector<Rgba> colours;
  // One colour for each position of the plan, in position order, worked out from the player's own
  // colour. The line overlay takes no colours.
  for (int position = 0; position < plan->seats; ++position) {
    colours.push_back(own ? seat_color_rgba(seat_color_at(*own, position, plan->seats)) : kWhite);
  }
  const float detail = factory.detail_;
  auto painted = part == BoardPart::Lines    ? paint_board_lines(*plan, detail)
                 : part == BoardPart::Arrows ? paint_board_arrows(*plan, colours, detail)
                                             : paint_board(*plan, colours, detail);
  if (!painted) {
    ludo::logf("pictures: cannot paint a board picture: {}", painted.error());
    return nullptr;
  }
  return std::move(painted).value();
}

}  // namespace sdl
