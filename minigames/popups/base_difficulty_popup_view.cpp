/*
 * Keeps the chosen stop in nearestButton and derives the rest from it: the lit toggles, the level
 * and the place the handle moves to. A drag moves the handle directly and leaves the choice alone
 * until release, when the closest stop is picked. While nothing is dragged, Update pulls the
 * handle towards the chosen stop. Each handle move goes through PlaceHandle, which keeps the
 * progress bar in step.
 */
#include "minigames/popups/base_difficulty_popup_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/widgets/toggle.h"

namespace Pebblix::Minigames::Popups {

std::array<Engine::Toggle*, BaseDifficultyPopupView::kStopCount> BaseDifficultyPopupView::Stops() const {
  return {button1.Get(), button2.Get(), button3.Get(), button4.Get()};
}

Engine::RectTransform* BaseDifficultyPopupView::HandleTransform() const {
  Engine::Image* handle = handleImage.Get();
  return handle ? &handle->Transform() : nullptr;
}

int BaseDifficultyPopupView::NearestLevel() const {
  auto stops = Stops();
  for (int i = 0; i < kStopCount; ++i) {
    // The null test keeps a missing stop from matching an empty nearestButton, which would report
    // a level with nothing chosen.
    if (stops[i] && stops[i] == nearestButton.Get()) return i + 1;
  }
  return 0;
}

void BaseDifficultyPopupView::OnCreate() {
  AnimatedPopupView::OnCreate();
  // A tap on a stop would flip that toggle alone; it chooses the stop instead.
  for (Engine::Toggle* stop : Stops()) {
    if (!stop) continue;
    Engine::Ref<Engine::Toggle> ref = stop;
    stop->OnValueChanged.Subscribe(this, [this, ref](bool) {
      if (Engine::Toggle* toggle = ref.Get()) SetNearestButton(toggle);
    });
  }
}

void BaseDifficultyPopupView::Open(int level) {
  // The stop is set while the popup may still be hidden. For levels 1 to 4 the handle itself is
  // not moved here; Update eases it over.
  SetNearestUsingLevel(level);
  GetNode()->SetActive(true);
}

void BaseDifficultyPopupView::SetNearestUsingLevel(int level) {
  if (level >= 1 && level <= kStopCount) {
    SetNearestButton(Stops()[level - 1]);
    return;
  }
  if (Engine::Toggle* nearest = nearestButton.Get()) PlaceHandle(nearest->Transform().Position().x);
}

void BaseDifficultyPopupView::SetNearestButton(Engine::Toggle* toggle) {
  nearestButton = toggle;
  RefreshToggles();
}

void BaseDifficultyPopupView::RefreshToggles() {
  bool lit = nearestButton.Get() != nullptr;
  for (Engine::Toggle* stop : Stops()) {
    if (!stop) continue;
    // Set without notifying, since OnValueChanged is bound to SetNearestButton and would call back
    // into this method. With stop 3 chosen the four toggles become on, on, on, off.
    stop->SetIsOnWithoutNotify(lit);
    if (stop == nearestButton.Get()) lit = false;
  }
}

void BaseDifficultyPopupView::PlaceHandle(float x) {
  Engine::RectTransform* handle = HandleTransform();
  Engine::Toggle* first = button1.Get();
  Engine::Toggle* last = button4.Get();
  if (!handle || !first || !last) return;
  const float left = first->Transform().Position().x;
  const float right = last->Transform().Position().x;
  // Min and max keep the bounds in order even if the first stop lies to the right of the last, as
  // std::clamp requires.
  x = std::clamp(x, std::min(left, right), std::max(left, right));
  if (Engine::Image* progress = progressImage.Get()) {
    float t = right != left ? (x - left) / (right - left) : 0;
    // With stops at 100 and 500, x = 200 gives t = 0.25 and a fill of 0.11 + 0.25 * 0.78 = 0.305.
    progress->fillAmount = Engine::Mathf::Lerp(minFillAmount, maxFillAmount, t);
  }
  handle->SetPosition({x, handle->Position().y});
}

void BaseDifficultyPopupView::OnSliderDrag(Engine::PointerEventData& eventData) {
  Engine::RectTransform* handle = HandleTransform();
  if (!handle) return;
  Engine::Vec2 world;
  if (Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*handle, eventData.position, nullptr, world)) {
    PlaceHandle(world.x);
  }
  // Set even when the point could not be converted, so that Update does not pull the handle away
  // during the drag.
  dragging = true;
}

void BaseDifficultyPopupView::OnSliderEndDrag(Engine::PointerEventData& /*eventData*/) {
  dragging = false;
  FindNearestStop();
}

void BaseDifficultyPopupView::FindNearestStop() {
  Engine::RectTransform* handle = HandleTransform();
  if (!handle) return;
  const float x = handle->Position().x;
  Engine::Toggle* nearest = nullptr;
  float best = 0;
  // On a tie the lower stop wins: the easier level.
  for (Engine::Toggle* stop : Stops()) {
    if (!stop) continue;
    float distance = std::fabs(stop->Transform().Position().x - x);
    // The first stop present is taken unconditionally, because `best` starts at 0 and no distance
    // could be below it.
    if (!nearest || distance < best) {
      nearest = stop;
      best = distance;
    }
  }
  if (nearest) SetNearestButton(nearest);
}

void BaseDifficultyPopupView::Update() {
  Engine::RectTransform* handle = HandleTransform();
  Engine::Toggle* nearest = nearestButton.Get();
  if (dragging || !handle || !nearest) return;
  const float x = handle->Position().x;
  const float target = nearest->Transform().Position().x;
  // At 60 frames a second the step is 20 / 60, a third of the remaining way: from 0 towards 240
  // the handle goes to 80, then to about 133.
  PlaceHandle(Engine::Mathf::Lerp(x, target, kHandleEaseRate * Engine::Time::DeltaTime()));
}

}  // namespace Pebblix::Minigames::Popups
