/*
 * Pointer clicks and the "Click" operation both go through Press, which alone checks
 * interactability before raising OnClick.
 */
#include "engine/widgets/button.h"

namespace Engine {

void Button::Press() {
  if (IsInteractable()) OnClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool Button::InvokeOperation(const std::string& name) {
  if (name != "Click") return Selectable::InvokeOperation(name);
  Press();
  return true;
}

}  // namespace Engine
