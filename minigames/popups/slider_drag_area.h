// SliderDragArea: the grab area of the difficulty slider (bar, stops and handle). It passes its
// drags to the popup's view, so a drag that starts anywhere on the slider moves the handle.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"
#include "minigames/popups/base_difficulty_popup_view.h"

namespace Pebblix::Minigames::Popups {

class SliderDragArea : public Engine::Component,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
 public:
  Engine::Ref<BaseDifficultyPopupView> view;

  void OnBeginDrag(Engine::PointerEventData& eventData) override;
  void OnDrag(Engine::PointerEventData& eventData) override;
  void OnEndDrag(Engine::PointerEventData& eventData) override;
};

}  // namespace Pebblix::Minigames::Popups
