#pragma once
// What a board picture is painted from: its squares, yards and centre, laid out by the board's
// own data. Positions are canvas units relative to the picture's centre, y up, so a board
// picture drawn at its natural size over the board node lines up with squares placed from the
// same data.

#include <array>
#include <vector>

#include "app/platform/engine/Math.h"

namespace sdl {

enum class SquareKind {
  Ring,   // a plain square of the track
  Star,   // a safe square
  Start,  // a seat's start square (safe, in the seat's colour)
  Home,   // a square of a seat's home stretch (in the seat's colour)
  Final,  // a seat's final square: covered by the centre's triangle of that seat
};

struct BoardSquare {
  engine::Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise, as the square is turned on the board
  SquareKind kind = SquareKind::Ring;
  int seat = -1;       // seat position owning a Start, Home or Final square, or an arrow; -1 none
  // Points an arrow of the arrow variant runs through from this square, ending where it lands;
  // empty when no arrow starts here.
  std::vector<engine::Vec2> arrow;
};

struct BoardYard {
  engine::Vec2 centre;
  float size = 0;      // side of the square yard
  float well = 0;      // side of its white middle, which holds the waiting pawns
  float rotation = 0;  // degrees, counter-clockwise
  int seat = 0;        // seat position
};

struct BoardPlan {
  int seats = 4;                // seat positions, numbered from 0 (the bottom seat)
  engine::Vec2 extent{720, 720};  // the picture's size in canvas units
  float cell = 46;              // side of one square
  engine::Vec2 centre{};        // middle of the home triangles
  float centre_radius = 100;    // corner distance of the centre polygon
  std::vector<BoardSquare> squares;
  // Track filling the notch where two consecutive squares turned apart meet, so that the
  // track reads as one band from arm to arm.
  std::vector<std::array<engine::Vec2, 3>> bends;
  std::vector<BoardYard> yards;
};

}  // namespace sdl
