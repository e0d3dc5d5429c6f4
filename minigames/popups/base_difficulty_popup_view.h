// BaseDifficultyPopupView: a game's level chooser — a slider with four stops for levels 1 to 4.
// The handle follows a drag along the bar and, once let go, eases to the nearest stop; every
// stop up to the chosen one is lit. Tapping a stop chooses it too. Games derive their own view.
#pragma once
#include <array>

#include "common/ui/animated_popup_view.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/image.h"
#include "engine/widgets/toggle.h"

namespace Engine {
class RectTransform;
}

namespace Pebblix::Minigames::Popups {

class BaseDifficultyPopupView : public Common::UI::AnimatedPopupView {
 public:
  static constexpr float minFillAmount = 0.11f;
  static constexpr float maxFillAmount = 0.89f;
  static constexpr float kHandleEaseRate = 20;
  static constexpr int kStopCount = 4;

  // Scene content.
  Engine::Ref<Engine::Image> progressImage;
  Engine::Ref<Engine::Image> handleImage;
  Engine::Ref<Engine::Toggle> button1, button2, button3, button4;

  bool dragging = false;

  // Sets the stop from the level, then shows the popup.
  void Open(int level);
  // Levels 1 to 4 choose their stop; any other level only puts the handle on the current stop.
  void SetNearestUsingLevel(int level);
  void OnSliderDrag(Engine::PointerEventData& eventData);
  void OnSliderEndDrag(Engine::PointerEventData& eventData);

  Engine::Toggle* NearestButton() const { return nearestButton.Get(); }
  // 1 to 4 for the chosen stop, 0 for none.
  int NearestLevel() const;
  Engine::RectTransform* HandleTransform() const;

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  std::array<Engine::Toggle*, kStopCount> Stops() const;
  void SetNearestButton(Engine::Toggle* toggle);
  void RefreshToggles();
  void PlaceHandle(float x);
  void FindNearestStop();

  Engine::Ref<Engine::Toggle> nearestButton;
};

}  // namespace Pebblix::Minigames::Popups
