// Graphic: the base of everything the draw pass draws (images, texts, shapes). It has a colour
// with alpha and can be a ray-cast target for pointer input. Animators reach the colour through
// the float fields "color.r", "color.g", "color.b" and "color.a".
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

struct DrawContext;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Draws itself; `ctx` carries the world → screen matrix and the inherited alpha.
  virtual void Draw(DrawContext& ctx) = 0;
  float* FloatField(const std::string& name) override;
};

}  // namespace Engine
