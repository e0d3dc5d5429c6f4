/*
 * Shows a widget as pressed or non-interactable by changing another node's scale and a graphic's
 * colour. Pointer events, enabling and each Update lead to ApplyLook, which works out the look
 * afresh from the current state; the first time one is needed it stores the targets and their
 * values, and RestoreLook writes those back once none is.
 */
#include "engine/widgets/selectable.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(*GetNode());
}

Node* Selectable::ScaleNode() const { return scaleTarget ? scaleTarget.Get() : GetNode(); }

Graphic* Selectable::TintGraphic() const {
  if (targetGraphic) return targetGraphic.Get();
  return GetNode() ? GetNode()->GetComponent<Graphic>() : nullptr;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  // A second pointer is ignored while one holds the widget, so only the pointer stored here can
  // release it.
  if (!IsInteractable() || pressed) return;
  pressed = true;
  pressPointer = eventData.pointerId;
  ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (!pressed || eventData.pointerId != pressPointer) return;
  pressed = false;
  ApplyLook();
}

void Selectable::OnEnable() { ApplyLook(); }

void Selectable::OnDisable() {
  pressed = false;
  // Restores directly, since ApplyLook could take the disabled widget for a non-interactable one
  // and tint it.
  RestoreLook();
}

void Selectable::Update() {
  // Interactable may change through a field or a group above; the look follows each frame.
  ApplyLook();
}

void Selectable::RestoreLook() {
  if (!lookApplied) return;
  lookApplied = false;
  if (Node* n = lookNode.Get()) n->Transform().SetLocalScale(baseScale);
  if (Graphic* g = lookGraphic.Get()) g->color = baseColor;
  lookNode.Reset();
  lookGraphic.Reset();
}

void Selectable::ApplyLook() {
  bool disabled = !IsInteractable();
  bool scale = pressed && !disabled && (transition == Transition::Scale || transition == Transition::ScaleAndTint);
  bool tintPressed = pressed && !disabled && (transition == Transition::ColorTint || transition == Transition::ScaleAndTint);
  bool tintDisabled = disabled && transition != Transition::None && transition != Transition::Scale;
  if (!scale && !tintPressed && !tintDisabled) {
    RestoreLook();
    return;
  }
  // Captured once per look: reading the scale again next frame would compound it, 0.92 then
  // 0.8464.
  if (!lookApplied) {
    lookApplied = true;
    Node* n = ScaleNode();
    Graphic* g = TintGraphic();
    lookNode = n;
    lookGraphic = g;
    if (n) baseScale = n->Transform().LocalScale();
    if (g) baseColor = g->color;
  }
  if (Node* n = lookNode.Get()) {
    Vec3 s = baseScale;
    // A held ScaleAndTint widget that turns non-interactable returns to full scale here while its
    // tint changes.
    float k = scale ? pressedScale : 1.0f;
    n->Transform().SetLocalScale(Vec3{s.x * k, s.y * k, s.z});
  }
  if (Graphic* g = lookGraphic.Get()) {
    g->color = tintPressed ? baseColor * pressedColor : (tintDisabled ? baseColor * disabledColor : baseColor);
  }
}

}  // namespace Engine
