/*
 * Forwards the start of a drag and its moves alike to the view's OnSliderDrag, so the first event
 * already counts as a move, and the end to OnSliderEndDrag; without a view, drags are ignored.
 */
#include "minigames/popups/slider_drag_area.h"

#include "minigames/popups/base_difficulty_popup_view.h"

namespace Pebblix::Minigames::Popups {

void SliderDragArea::OnBeginDrag(Engine::PointerEventData& eventData) {
  if (BaseDifficultyPopupView* v = view.Get()) v->OnSliderDrag(eventData);
}

void SliderDragArea::OnDrag(Engine::PointerEventData& eventData) {
  if (BaseDifficultyPopupView* v = view.Get()) v->OnSliderDrag(eventData);
}

void SliderDragArea::OnEndDrag(Engine::PointerEventData& eventData) {
  if (BaseDifficultyPopupView* v = view.Get()) v->OnSliderEndDrag(eventData);
}

}  // namespace Pebblix::Minigames::Popups
