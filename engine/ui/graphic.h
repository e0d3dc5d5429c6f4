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

  // Culled graphics are neither drawn nor hit. A scroll view culls what lies outside its
  // viewport and is the only one that should set it; a copy (Instantiate) starts unculled,
  // because no scroll view knows about it yet.
  bool Culled() const { return culled.value; }
  void SetCulled(bool value) { culled.value = value; }

  // Draws itself; `ctx` carries the world → screen matrix and the inherited alpha.
  virtual void Draw(DrawContext& ctx) = 0;
  float* FloatField(const std::string& name) override;

 private:
  struct CullFlag {
    bool value = false;
    CullFlag() = default;
    CullFlag(const CullFlag&) noexcept {}
    CullFlag& operator=(const CullFlag&) noexcept { return *this; }
  };
  CullFlag culled;
};

}  // namespace Engine
