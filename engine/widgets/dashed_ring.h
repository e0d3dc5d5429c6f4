// DashedRing: a ring of dashes fitted to its node's rectangle (an ellipse where it is not
// square), drawn in the graphic's colour, with the disc inside it in `inner`. Each of `dashCount`
// equal periods round the ring is dash for `dashLength` of it and gap for the rest.
#pragma once
#include "engine/ui/graphic.h"

namespace Engine {

class DashedRing : public Graphic {
 public:
  float thickness = 5;        // units, inward from the rect's edge
  int dashCount = 24;
  float dashLength = 0.6f;    // 0..1 share of each period that is dash
  Color inner = Color::Clear();
  float startAngle = 90;      // degrees where the first dash begins
  // Arc steps per whole circle; each dash gets its share, at least one.
  int smoothness = 96;

  DashedRing() { raycastTarget = false; }

  void Draw(DrawContext& ctx) override;
  float* FloatField(const std::string& name) override;
};

}  // namespace Engine
