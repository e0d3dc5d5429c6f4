/*
 * Recomputes the shear and its matching sideways shift every frame, writing both to the
 * component's material copy and to the engine widget found in Awake.
 */
#include "common/ui_widgets/skewed_image.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/widgets/skewed_image.h"

namespace Common::UI::Image {

void SkewedImage::Awake() {
  image = GetNode()->GetComponent<Engine::SkewedImage>();
  if (skewMaterial) ownMaterial = *skewMaterial;
  parent = GetNode()->Parent();
  if (auto* canvas = GetNode()->GetComponentInParent<Engine::Canvas>()) canvasNode = canvas->GetNode();
}

void SkewedImage::Update() {
  // A builder sets the template after adding the component; the copy is taken on first use then.
  if (!ownMaterial && skewMaterial) ownMaterial = *skewMaterial;
  Engine::SkewedImage* target = image.Get();
  if (!target || !ownMaterial) return;
  ownMaterial->_Skew = skew;
  float offset = 0;
  if (Engine::Node* p = parent.Get()) {
    const Engine::RectTransform& pt = p->Transform();
    const float py = pt.InverseTransformVector(pt.Position()).y;
    Engine::Node* c = canvasNode.Get();
    const Engine::Vec2 scale = pt.LossyScale();
    // The parent's world scale is brought into canvas units; without a canvas it is used as it is.
    const float sy = c ? c->Transform().InverseTransformVector(scale).y : scale.y;
    // The shift is the negative of what the shear adds at the parent's height: with skew 0.5, py
    // 100 and sy 1 it is -50, cancelling 0.5 × 100.
    offset = -(sy * (py * skew));
  }
  ownMaterial->_Offset = offset;
  // `skew` is a slope while the widget takes degrees, so a skew of 1 becomes 45.
  target->skewX = std::atan(skew) * Engine::kRadToDeg;
  target->skewOffset = {offset, 0};
}

}  // namespace Common::UI::Image
