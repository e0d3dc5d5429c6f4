#include "minigames/animal_puzzles/jigsaw_cut.h"

#include <array>
#include <random>

#include "engine/core/log.h"
#include "engine/vector/fill_tessellator.h"

namespace Pebblix::Minigames::AnimalPuzzles {
namespace {

using Engine::Vec2;

// One knob as four cubic curves in edge units: t along the edge (0..1), h out of it (at most
// kKnobHeight). The profile is symmetric about the middle, so a neighbour walking the edge the
// other way traces the same curve.
struct Cubic {
  Vec2 c1, c2, end;
};
constexpr std::array<Cubic, 4> kKnob{{
    {{0.30f, 0.00f}, {0.42f, 0.00f}, {0.40f, 0.05f}},
    {{0.36f, 0.12f}, {0.38f, 0.22f}, {0.50f, 0.22f}},
    {{0.62f, 0.22f}, {0.64f, 0.12f}, {0.60f, 0.05f}},
    {{0.58f, 0.00f}, {0.70f, 0.00f}, {1.00f, 0.00f}},
}};

Vec2 Bezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p1, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

// The knob of one inner edge: which side its tab is on and how it sits.
struct Knob {
  float sign = 1;    // +1: the tab stands toward the edge's left normal
  float shift = 0;   // along the edge, from its middle
  float scale = 1;   // of the knob's height and width
};

// The points of an edge from a to b, without b. A knob of sign 0 is a straight edge.
void AppendEdge(std::vector<Vec2>& out, Vec2 a, Vec2 b, const Knob& knob, float cell) {
  if (knob.sign == 0) {
    out.push_back(a);
    return;
  }
  const Vec2 along = b - a;
  const Vec2 normal{-along.y / cell, along.x / cell};  // left of a → b, one cell long
  auto at = [&](Vec2 p) {
    // Knob widths scale about the middle; the ends stay on the corners.
    const float t = p.x <= 0 || p.x >= 1 ? p.x : 0.5f + knob.shift + (p.x - 0.5f) * knob.scale;
    return a + along * t + normal * (p.y * knob.scale * knob.sign * cell);
  };
  Vec2 start{0, 0};
  for (const Cubic& c : kKnob) {
    for (int i = 0; i < JigsawCut::kSamplesPerCurve; ++i) {
      out.push_back(at(Bezier(start, c.c1, c.c2, c.end, static_cast<float>(i) / JigsawCut::kSamplesPerCurve)));
    }
    start = c.end;
  }
}

struct Knobs {
  int grid;
  std::vector<Knob> horizontal;  // below row r, column c: r * grid + c (r < grid − 1)
  std::vector<Knob> vertical;    // right of column c, row r: r * grid + c (c < grid − 1)
};

Knobs MakeKnobs(int grid, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> shift(-0.05f, 0.05f);
  std::uniform_real_distribution<float> scale(0.9f, 1.1f);
  std::bernoulli_distribution flip(0.5);
  Knobs knobs{grid, {}, {}};
  const std::size_t count = static_cast<std::size_t>(grid) * static_cast<std::size_t>(grid);
  for (auto* list : {&knobs.horizontal, &knobs.vertical}) {
    list->resize(count);
    for (Knob& k : *list) k = {flip(random) ? 1.0f : -1.0f, shift(random), scale(random)};
  }
  return knobs;
}

std::vector<Vec2> OutlineOf(const Knobs& knobs, float cell, int row, int column) {
  const int n = knobs.grid;
  // Cell corners in the piece's frame.
  const float h = cell / 2;
  const Vec2 bl{-h, -h}, br{h, -h}, tr{h, h}, tl{-h, h};
  const Knob straight{0, 0, 1};
  auto reversed = [](Knob k) {
    k.sign = -k.sign;
    k.shift = -k.shift;
    return k;
  };
  // Every shared edge is stored once, running left to right or top to bottom; a piece walks
  // its outline counter-clockwise and takes the shared knob reversed where it runs the other way.
  const Knob bottom = row < n - 1 ? knobs.horizontal[row * n + column] : straight;
  const Knob top = row > 0 ? reversed(knobs.horizontal[(row - 1) * n + column]) : straight;
  const Knob right = column < n - 1 ? reversed(knobs.vertical[row * n + column]) : straight;
  const Knob left = column > 0 ? knobs.vertical[row * n + column - 1] : straight;
  std::vector<Vec2> points;
  AppendEdge(points, bl, br, bottom, cell);
  AppendEdge(points, br, tr, right, cell);
  AppendEdge(points, tr, tl, top, cell);
  AppendEdge(points, tl, bl, left, cell);
  return points;
}

}  // namespace

std::vector<Vec2> JigsawCut::Outline(int grid, float pictureSize, std::uint32_t seed, int row, int column) {
  if (grid < 1 || row < 0 || column < 0 || row >= grid || column >= grid) return {};
  return OutlineOf(MakeKnobs(grid, seed), pictureSize / static_cast<float>(grid), row, column);
}

std::vector<PieceShape> JigsawCut::Cut(int grid, float pictureSize, std::uint32_t seed) {
  std::vector<PieceShape> pieces;
  if (grid < 1 || pictureSize <= 0) return pieces;
  const Knobs knobs = MakeKnobs(grid, seed);
  const float cell = pictureSize / static_cast<float>(grid);
  for (int row = 0; row < grid; ++row) {
    for (int column = 0; column < grid; ++column) {
      PieceShape piece;
      piece.row = row;
      piece.column = column;
      piece.centre = {(static_cast<float>(column) + 0.5f) * cell - pictureSize / 2,
                      pictureSize / 2 - (static_cast<float>(row) + 0.5f) * cell};
      Engine::Vector::Polyline outline{OutlineOf(knobs, cell, row, column), true};
      Engine::Vector::TriangleMesh mesh;
      if (!Engine::Vector::TessellateFill({outline}, Engine::Vector::FillRule::NonZero, Engine::Color::White(), mesh)) {
        Engine::Log::Warning("JigsawCut.Cut() a piece outline could not be filled");
      }
      piece.vertices.reserve(mesh.positions.size());
      for (const Vec2& p : mesh.positions) {
        const Vec2 inPicture = p + piece.centre;
        piece.vertices.push_back({p, Engine::Color::White(),
                                  {inPicture.x / pictureSize + 0.5f, inPicture.y / pictureSize + 0.5f}});
      }
      piece.indices = mesh.indices;
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

}  // namespace Pebblix::Minigames::AnimalPuzzles
