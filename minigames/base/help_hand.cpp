/*
 * Starts and stops the animated help hand for game code and builds the animator that plays it.
 * Both sides meet in three animator parameters, a lock bool, a start trigger and a stop trigger,
 * which the calls set and the state machine's transitions test. HelpLock keeps the held pointers
 * and the busy flag and writes their combined value to the animator passed in with each change.
 * The ghost is found again by its node name under the hand, so callers need not keep a pointer to
 * remove it.
 */
#include "minigames/base/help_hand.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/frame_smoothing.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace Pebblix::Minigames::Help {
namespace {

constexpr const char* kGhostName = "Ghost";
constexpr float kPressDip = 0.15f;
constexpr float kPressScale = 0.85f;
constexpr float kFadeIn = 0.25f;
constexpr float kFadeOut = 0.4f;
constexpr float kStopBlend = 0.2f;

Engine::Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

bool TryStart(Engine::Animator* help, bool handHidden) {
  if (!help || help->GetBool(kLockedBool) || !handHidden) return false;
  help->SetTrigger(kStartTrigger);
  return true;
}

void Stop(Engine::Animator* help) {
  if (help) help->SetTrigger(kStopTrigger);
}

void EaseHand(Engine::Image* hand, Engine::Vec2 target, float rate) {
  if (!hand) return;
  Engine::RectTransform& t = hand->Transform();
  t.SetPosition(Engine::FrameSmoothing::Toward(t.Position(), target, rate, Engine::Time::DeltaTime()));
}

void HelpLock::Hold(Engine::Animator* help, int pointerId) {
  held.insert(pointerId);
  Apply(help);
}

void HelpLock::Release(Engine::Animator* help, int pointerId) {
  // A pointer that was not held changes nothing. Without this return, a stray release with no
  // piece held would fire the stop trigger and cut off a running help.
  if (held.erase(pointerId) == 0) return;
  Apply(help);
  // With pointers 0 and 1 held, releasing 0 leaves the lock on and only releasing 1 gets to the
  // stop. While busy is set, the last release does not stop the help either.
  if (!Locked()) Stop(help);
}

void HelpLock::SetBusy(Engine::Animator* help, bool value) {
  busy = value;
  Apply(help);
}

void HelpLock::Apply(Engine::Animator* help) const {
  if (help) help->SetBool(kLockedBool, Locked());
}

std::shared_ptr<Engine::AnimatorController> MakeHelpAnimation(const HelpClip& clip) {
  using Engine::AnimationClip;
  using Engine::Interpolation;
  constexpr const char* kImage = "Image";
  auto idle = AnimationClip::Make("HelpIdle", 0.1f);
  idle->Alpha(clip.handPath, {{0, 0}}, Interpolation::Linear, kImage);

  auto help = AnimationClip::Make("Help", clip.seconds);
  std::vector<Engine::ClipKey<Engine::Vec2>> scale{{0, Uniform(1)}};
  for (float press : clip.presses) {
    // A press at 1.0 s gives full size at 0.85 s, scale 0.85 at 1.0 s and full size again at 1.15
    // s. The key times ascend only if the presses are in ascending order, more than 0.3 s apart,
    // and the first comes after 0.15 s.
    scale.push_back({press - kPressDip, Uniform(1)});
    scale.push_back({press, Uniform(kPressScale)});
    scale.push_back({press + kPressDip, Uniform(1)});
  }
  // With the default times the hand is opaque from 0.25 s to 2.9 s and gone at 3.3 s, inside the
  // 3.4 s clip. A later fadeOutAt needs a longer clip, or the clip ends before the fade does.
  help->Alpha(clip.handPath, {{0, 0}, {kFadeIn, 1}, {clip.fadeOutAt, 1}, {clip.fadeOutAt + kFadeOut, 0}},
              Interpolation::Linear, kImage)
      .Scale(clip.handPath, scale);
  for (const auto& [time, operation] : clip.events) help->Event(time, operation);

  auto stopped = AnimationClip::Make("HelpStopped", clip.stoppedSeconds);
  // The scale is keyed here too, so a help stopped in the middle of a press does not leave the
  // hand shrunk.
  stopped->Alpha(clip.handPath, {{0, 0}}, Interpolation::Linear, kImage).Scale(clip.handPath, {{0, Uniform(1)}});
  if (!clip.stoppedEvent.empty()) stopped->Event(0, clip.stoppedEvent);

  auto c = Engine::AnimatorController::Make();
  c->AddBool(kLockedBool).AddTrigger(kStartTrigger).AddTrigger(kStopTrigger);
  c->Base().AddState("Idle", idle);
  c->Base().AddState("Help", help);
  c->Base().AddState("Stopped", stopped);
  c->Base().AddTransition("Idle", "Help").IfTrigger(kStartTrigger).IfFalse(kLockedBool);
  c->Base().AddTransition("Help", "Idle").ExitTime(1);
  // A cross-fade, so that a hand at rest (invisible) does not flash. The hand is sent home as the
  // stop begins: a help asked for while the fade runs must not be cancelled at its end.
  c->Base().AddAnyStateTransition("Stopped").IfTrigger(kStopTrigger).Duration(kStopBlend);
  c->Base().AddTransition("Stopped", "Idle").ExitTime(1);
  return c;
}

Engine::Image* MakeGhost(Engine::Node* hand, const Engine::Image* piece) {
  if (!hand || !piece) return nullptr;
  RemoveGhost(hand);
  Engine::Node* node = Engine::Node::Create(kGhostName, hand);
  node->Transform().SetAnchors({0, 0}, {0, 0});
  const Engine::Vec2 pivot = hand->Transform().Pivot();
  const Engine::Vec2 size = hand->Transform().Size();
  // With both anchors at (0, 0) the offset counts from that corner of the hand, so pivot times
  // size lands on the hand's pivot: a 100 by 200 hand with pivot (0.25, 1) gives (25, 200).
  node->Transform().SetAnchoredPosition({pivot.x * size.x, pivot.y * size.y});
  node->Transform().SetSizeDelta(piece->Transform().Size());
  // Below the hand's own picture.
  node->SetSiblingIndex(0);
  auto* image = node->AddComponent<Engine::Image>();
  image->sprite = piece->sprite;
  image->color = piece->color;
  image->preserveAspect = piece->preserveAspect;
  image->raycastTarget = false;
  auto* group = node->AddComponent<Engine::CanvasGroup>();
  group->alpha = kGhostAlpha;
  group->interactable = false;
  group->blocksRaycasts = false;
  return image;
}

void RemoveGhost(Engine::Node* hand) {
  if (!hand) return;
  if (Engine::Node* ghost = hand->Find(kGhostName)) {
    ghost->SetName("GhostLeaving");  // destroyed at the end of the frame; a new ghost may come first
    Engine::Destroy(ghost);
  }
}

}  // namespace Pebblix::Minigames::Help
