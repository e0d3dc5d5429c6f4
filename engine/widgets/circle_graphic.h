// CircleGraphic: a ring or a filled disc (an ellipse where the rect is not square) fitted to its
// node's rectangle, drawn with a settable number of arc segments. fillAmount draws part of it,
// from startAngle, like a radial fill. Animators reach "fillAmount" and "thickness".
#pragma once
#include "engine/ui/graphic.h"

namespace Engine {

class CircleGraphic : public Graphic {
 public:
  static constexpr int kMinSegments = 3;
  static constexpr int kMaxSegments = 1024;

  int segments = 64;      // for the whole circle
  float thickness = 10;   // units inward from the rect's edge; ignored when filled
  bool fill = false;      // a disc instead of a ring
  float fillAmount = 1;   // 0..1 of the circle
  float startAngle = 90;  // degrees, 90 is the top
  bool clockwise = true;

  CircleGraphic() { raycastTarget = false; }

  void Draw(DrawContext& ctx) override;
  float* FloatField(const std::string& name) override;
};

}  // namespace Engine
