// Selectable: the shared part of the pressable widgets (Button, Toggle) — the interactable
// flag and the pressed look: while a pointer holds it, its target node shrinks by pressedScale
// and/or its target graphic is tinted; a non-interactable one is tinted with disabledColor. The
// looks multiply the values the widget had before, and release puts exactly those back.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {

class Graphic;
class Node;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, Scale, ColorTint, ScaleAndTint };

  bool interactable = true;
  Transition transition = Transition::Scale;
  float pressedScale = 0.92f;
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
  // Empty: this node and its first graphic.
  Ref<Node> scaleTarget;
  Ref<Graphic> targetGraphic;

  // The flag and every canvas group above; a click counts only then.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Node* ScaleNode() const;
  Graphic* TintGraphic() const;
  void ApplyLook();
  void RestoreLook();

  bool pressed = false;
  int pressPointer = 0;
  // What the look was applied over, kept while a look is shown.
  bool lookApplied = false;
  Vec3 baseScale;
  Color baseColor;
  Ref<Node> lookNode;
  Ref<Graphic> lookGraphic;
};

}  // namespace Engine
