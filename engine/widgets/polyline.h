// Polyline: a line of even width through points in its node's local units, open or closed, with
// mitred joins that fall back to bevels at sharp turns (so no spike shoots out). Drawn in one
// call; points closer than a hair to the previous one are skipped. The colour's alpha fades it.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Polyline : public Graphic {
 public:
  std::vector<Vec2> points;
  float lineWidth = 8;
  bool closed = false;
  // Longest mitre as a multiple of half the width before a join is bevelled.
  float miterLimit = 3;

  Polyline() { raycastTarget = false; }

  void SetPoints(std::vector<Vec2> value) { points = std::move(value); }
  void Draw(DrawContext& ctx) override;
  float* FloatField(const std::string& name) override;

 private:
  std::vector<Vec2> cleaned;  // scratch, reused every frame
};

}  // namespace Engine
