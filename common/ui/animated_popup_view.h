// AnimatedPopupView: a popup whose node has an Animator with the triggers "Open" and "Close".
// Showing the node plays "Open". Close plays "Close" once — a second Close while closing is
// ignored, and so is Close on a hidden popup — and the closing clip ends with the event "OnCloseAnimationEnded", which raises
// OnPopupClosedEvent and hides the node. Hiding the node directly raises nothing. Controllers
// that wait for a choice act on OnPopupClosedEvent, i.e. after the animation.
#pragma once
#include <string>

#include "common/ui/popup_view.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
}

namespace Common::UI {

class AnimatedPopupView : public PopupView {
 public:
  static constexpr const char* kOpenTrigger = "Open";
  static constexpr const char* kCloseTrigger = "Close";
  static constexpr const char* kCloseAnimationEnded = "OnCloseAnimationEnded";
  static constexpr const char* kCloseButtonClick = "OnCloseButtonClick";

  Engine::Event<> OnPopupClosedEvent;

  // For the popup's close button: the click sound, then Close.
  void OnCloseButtonClick();
  void Close() override;
  // Called by the closing animation when it ends.
  void OnCloseAnimationEnded();
  bool Closing() const { return closing; }

  // "OnCloseAnimationEnded" and "OnCloseButtonClick", for animation events and named calls.
  bool InvokeOperation(const std::string& name) override;

 protected:
  AnimatedPopupView() = default;
  // Out of line, so that users of this header need not see the Animator.
  AnimatedPopupView(const AnimatedPopupView&);

  void OnPopupEnable() override;
  void OnPopupDisable() override;
  // The node's animator, found on first need.
  Engine::Animator* GetAnimator();
  virtual void PlayClickSound();

 private:
  bool closing = false;
  Engine::Ref<Engine::Animator> animator;
};

}  // namespace Common::UI
