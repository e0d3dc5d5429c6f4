// SkewedImage: an Image whose picture is sheared — x moves by tan(skewX) × y and y by
// tan(skewY) × x, measured from the pivot — then shifted by skewOffset (local units). It draws
// every image type (simple, filled, mesh) as one geometry call; with no skew it is a plain Image.
#pragma once
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace Engine {

class SkewedImage : public Image {
 public:
  static constexpr float kMaxSkew = 85;  // degrees; beyond this the picture is a sliver

  float skewX = 0;  // degrees
  float skewY = 0;  // degrees
  Vec2 skewOffset;

  // Where a local point of the unsheared picture is drawn.
  Vec2 SkewPoint(Vec2 local) const;

  void Draw(DrawContext& ctx) override;
  float* FloatField(const std::string& name) override;
};

}  // namespace Engine
