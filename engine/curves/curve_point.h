// CurvePoint: the Bézier handles of one control node of a Curve, as offsets in the control node's
// own space (so they turn and scale with it). A control node without one is a corner: no handles.
// Catmull–Rom curves ignore handles.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class CurvePoint final : public Component {
 public:
  Vec2 HandleIn() const { return handleIn; }
  Vec2 HandleOut() const { return handleOut; }
  void SetHandles(Vec2 in, Vec2 out) {
    handleIn = in;
    handleOut = out;
  }
  // A smooth point: the in handle mirrors the out handle.
  void SetSmoothHandle(Vec2 out) { SetHandles(-out, out); }

 private:
  Vec2 handleIn;
  Vec2 handleOut;
};

}  // namespace Engine
