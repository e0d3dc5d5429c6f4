#include "common/ui_widgets/dashed_circle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/widgets/dashed_ring.h"

namespace Common::UI::Shapes {
namespace {
constexpr float kDensity = 10;  // count × width / kDensity dashes fit a unit of circumference
}

void DashedCircle::Awake() {
  image = GetNode()->GetComponent<Engine::DashedRing>();
  if (material) ownMaterial = *material;
  initialised = false;
}

void DashedCircle::TakeMaterial() {
  // A builder sets the template after adding the component, which already created it on an
  // active node; the copy is then taken at the first update.
  if (!ownMaterial && material) ownMaterial = *material;
}

void DashedCircle::Update() { UpdateMaterial(); }

void DashedCircle::UpdateMaterial() {
  TakeMaterial();
  Engine::DashedRing* ring = image.Get();
  if (!ring || !ownMaterial) return;
  const float w = Transform().GetRect().width;
  if (w <= 0 || count <= 0) return;
  const float t = thickness / w;
  if (!initialised || t != Thickness) {
    Thickness = t;
    ownMaterial->_Thickness = t;
    ring->thickness = t * w;
  }
  const float c = kDensity / (count * w);
  const float l = c * (1 - length);
  if (!initialised || c != Count) {
    Count = c;
    ownMaterial->_Count = c;
    // A period of c widths round a circle of one width's diameter.
    ring->dashCount = std::max(1, static_cast<int>(std::lround(Engine::kPi / c)));
  }
  if (!initialised || l != Len) {
    Len = l;
    ownMaterial->_Length = l;
    ring->dashLength = std::clamp(1 - l / c, 0.0f, 1.0f);
  }
  // The ring draws in its own colour, so "_Color" needs no further step.
  if (!initialised || !(ring->color == Color)) {
    Color = ring->color;
    ownMaterial->_Color = ring->color;
  }
  if (!initialised || !(inner == Inner)) {
    Inner = inner;
    ownMaterial->_Inner = inner;
    ring->inner = inner;
  }
  initialised = true;
}

}  // namespace Common::UI::Shapes
