// The shapes of a square picture cut into a grid of jigsaw pieces: every inner edge carries a
// knob (a tab on one side, the matching blank on the other), outer edges stay straight. A seed
// fixes the knobs, so a grid is cut the same way every time. Each piece is a triangle mesh in
// its own frame (origin at its cell's centre, y up) with coordinates into the whole picture.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace Pebblix::Minigames::AnimalPuzzles {

struct PieceShape {
  int row = 0;     // from the top
  int column = 0;  // from the left
  Engine::Vec2 centre;  // the cell's centre, from the picture's centre (y up)
  std::vector<Engine::MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

struct JigsawCut {
  // How far a knob stands out of its edge, as a share of the cell.
  static constexpr float kKnobHeight = 0.22f;
  static constexpr int kSamplesPerCurve = 6;

  // grid × grid pieces in reading order (row by row from the top left); empty for grid < 1.
  static std::vector<PieceShape> Cut(int grid, float pictureSize, std::uint32_t seed);
  // A piece's outline in its own frame (closed, counter-clockwise).
  static std::vector<Engine::Vec2> Outline(int grid, float pictureSize, std::uint32_t seed, int row, int column);
};

}  // namespace Pebblix::Minigames::AnimalPuzzles
