/*
 * Builds two scale clips and wires them into a controller that runs from Hidden through Opening to
 * Shown, with Closing reachable from any state. Trigger and event names come from
 * AnimatedPopupView, so the view and its controller cannot drift apart.
 */
#include "common/ui/popup_animator.h"

#include <algorithm>

#include "common/ui/animated_popup_view.h"
#include "engine/anim/animator_controller.h"

namespace Common::UI {
namespace {
// Clips need a length; a zero duration would leave the close event without a time to fire at.
constexpr float kShortestSeconds = 0.01f;
}  // namespace

std::shared_ptr<Engine::AnimatorController> MakePopupAnimatorController(const PopupAnimation& animation) {
  // The floor is the first argument on purpose: std::max returns it for zero, negative and NaN
  // durations alike.
  const float open = std::max(kShortestSeconds, animation.openSeconds);
  const float close = std::max(kShortestSeconds, animation.closeSeconds);
  const Engine::Interpolation smooth = Engine::Interpolation::Smooth;

  auto opening = Engine::AnimationClip::Make("PopupOpen", open);
  // At the default 0.3 s the panel overshoots to 1.08 at 0.21 s, then settles at 1.
  opening->Scale(animation.panelPath, {{0, {0, 0}}, {open * 0.7f, {1.08f, 1.08f}}, {open, {1, 1}}}, smooth);
  auto closing = Engine::AnimationClip::Make("PopupClose", close);
  closing->Scale(animation.panelPath, {{0, {1, 1}}, {close * 0.3f, {1.08f, 1.08f}}, {close, {0, 0}}}, smooth);
  // This event makes the view raise its closed event and hide the node; without it the popup would
  // remain in its closing state.
  closing->Event(close, AnimatedPopupView::kCloseAnimationEnded);

  auto controller = Engine::AnimatorController::Make();
  controller->AddTrigger(AnimatedPopupView::kOpenTrigger).AddTrigger(AnimatedPopupView::kCloseTrigger);
  Engine::AnimatorLayer& base = controller->Base();
  base.AddState("Hidden");
  base.AddState("Opening", opening);
  base.AddState("Shown");
  base.AddState("Closing", closing);
  base.AddTransition("Hidden", "Opening").IfTrigger(AnimatedPopupView::kOpenTrigger);
  base.AddTransition("Opening", "Shown").ExitTime(1);
  base.AddAnyStateTransition("Closing").IfTrigger(AnimatedPopupView::kCloseTrigger);
  return controller;
}

}  // namespace Common::UI
