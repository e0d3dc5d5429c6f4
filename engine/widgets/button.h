// Button: raises OnClick when a pointer presses and releases it without dragging, while it is
// interactable. A drag that a scroll view above takes over ends the press without a click. The
// pressed look comes from Selectable. The operation "Click" clicks it from an animation event.
#pragma once
#include "engine/core/event.h"
#include "engine/widgets/selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> OnClick;

  // As a click by a pointer: nothing when not interactable.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  bool InvokeOperation(const std::string& name) override;
};

}  // namespace Engine
