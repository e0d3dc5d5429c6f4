/*
 * Checks the jigsaw cutter by geometry alone, without a scene. One test adds up the mesh areas of
 * whole grids and ties texture coordinates to positions; the other lays two neighbouring outlines
 * over each other and compares cuts of equal and different seeds. Both treat the picture's centre
 * as the origin with y pointing up.
 */
#include "minigames/animal_puzzles/jigsaw_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Pebblix::Minigames::AnimalPuzzles {
namespace {

// Adds half the absolute cross product per triangle: corners (0,0), (2,0), (0,2) give |2*2 - 0*0|
// / 2 = 2. Winding does not matter, but overlapping triangles add up instead of cancelling.
float MeshArea(const PieceShape& piece) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
    const Engine::Vec2 a = piece.vertices[piece.indices[i]].position;
    const Engine::Vec2 b = piece.vertices[piece.indices[i + 1]].position;
    const Engine::Vec2 c = piece.vertices[piece.indices[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

TEST(JigsawCutTest, ThePiecesOfEveryGridTileThePictureExactly) {
  constexpr float kSize = 780;
  for (int grid = 2; grid <= 5; ++grid) {
    SCOPED_TRACE(grid);
    const std::vector<PieceShape> pieces = JigsawCut::Cut(grid, kSize, 7);
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(grid * grid));
    // Tabs and blanks interlock: what one piece gains its neighbour loses.
    float total = 0;
    const float cell = kSize / static_cast<float>(grid);
    bool someKnob = false;
    for (const PieceShape& piece : pieces) {
      const float area = MeshArea(piece);
      total += area;
      // A straight cut would leave exactly one cell per piece. For grid 2 the cell is 390 wide,
      // 152100 in area, so a piece counts as knobbed once it differs by more than 1521.
      someKnob = someKnob || std::abs(area - cell * cell) > 0.01f * cell * cell;
      for (const Engine::MeshVertex& v : piece.vertices) {
        // Coordinates into the picture match the vertex's place in it and stay inside it.
        const Engine::Vec2 inPicture = v.position + piece.centre;
        // Positions run from -390 to 390 about the centre, so dividing by 780 and adding 0.5 maps
        // them to 0 to 1.
        EXPECT_NEAR(v.uv.x, inPicture.x / kSize + 0.5f, 1e-4f);
        EXPECT_NEAR(v.uv.y, inPicture.y / kSize + 0.5f, 1e-4f);
        EXPECT_GE(v.uv.x, -1e-4f);
        EXPECT_LE(v.uv.x, 1 + 1e-4f);
        EXPECT_GE(v.uv.y, -1e-4f);
        EXPECT_LE(v.uv.y, 1 + 1e-4f);
      }
    }
    EXPECT_TRUE(someKnob);
    EXPECT_NEAR(total, kSize * kSize, 0.01f * kSize * kSize);
  }
}

TEST(JigsawCutTest, NeighboursShareTheirEdgeAndOneSeedCutsAlike) {
  constexpr float kSize = 600;
  constexpr int kGrid = 3;
  const float cell = kSize / kGrid;
  // The points of piece (1,1)'s right edge are points of piece (1,2)'s left edge.
  auto shifted = [&](int row, int column) {
    std::vector<Engine::Vec2> points = JigsawCut::Outline(kGrid, kSize, 3, row, column);
    // Outline points are relative to their own piece, and rows count downwards, hence the minus:
    // piece (1,1) moves by (200,-200) and piece (1,2) by (400,-200), which puts their common edge
    // near x = 300.
    for (Engine::Vec2& p : points) p = p + Engine::Vec2{cell * static_cast<float>(column), -cell * static_cast<float>(row)};
    return points;
  };
  const std::vector<Engine::Vec2> left = shifted(1, 1);
  const std::vector<Engine::Vec2> right = shifted(1, 2);
  int shared = 0;
  for (const Engine::Vec2& p : left) {
    // On the shared edge (its knob included), not on the top or bottom edge.
    if (std::abs(p.x - cell * 1.5f) > 0.3f * cell || std::abs(p.y + cell) > 0.49f * cell) continue;
    const bool found = std::any_of(right.begin(), right.end(), [&](Engine::Vec2 q) { return Engine::Vec2::Distance(p, q) < 0.5f; });
    EXPECT_TRUE(found) << p.x << "," << p.y;
    ++shared;
  }
  // Without this the loop could skip every point and still pass.
  EXPECT_GT(shared, 10);
  EXPECT_EQ(JigsawCut::Outline(kGrid, kSize, 3, 0, 0), JigsawCut::Outline(kGrid, kSize, 3, 0, 0));
  EXPECT_NE(JigsawCut::Outline(kGrid, kSize, 3, 1, 1), JigsawCut::Outline(kGrid, kSize, 4, 1, 1));
  // An empty grid and a row past the last (rows run 0 to 2) yield nothing.
  EXPECT_TRUE(JigsawCut::Cut(0, kSize, 3).empty());
  EXPECT_TRUE(JigsawCut::Outline(kGrid, kSize, 3, 3, 0).empty());
}

}  // namespace
}  // namespace Pebblix::Minigames::AnimalPuzzles
