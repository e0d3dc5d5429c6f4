#include "common/ui/animated_popup_view.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace Common::UI {

AnimatedPopupView::AnimatedPopupView(const AnimatedPopupView&) = default;

Engine::Animator* AnimatedPopupView::GetAnimator() {
  if (!animator.Get() && GetNode()) animator = GetNode()->GetComponent<Engine::Animator>();
  return animator.Get();
}

void AnimatedPopupView::OnPopupEnable() {
  PopupView::OnPopupEnable();
  if (Engine::Animator* a = GetAnimator()) a->SetTrigger(kOpenTrigger);
}

void AnimatedPopupView::OnPopupDisable() {
  PopupView::OnPopupDisable();
  // Hidden in the middle of closing: the next showing must be closable again, and must not
  // start with the old close still pending.
  closing = false;
  if (Engine::Animator* a = GetAnimator()) a->ResetTrigger(kCloseTrigger);
}

void AnimatedPopupView::OnCloseButtonClick() {
  PlayClickSound();
  Close();
}

void AnimatedPopupView::PlayClickSound() {
  if (Sound::SoundManager* sound = Sound::SoundManager::Instance()) sound->PlayClick();
}

void AnimatedPopupView::Close() {
  // A hidden popup has nothing to close; a trigger left set would close its next showing.
  if (closing || !GetNode() || !GetNode()->ActiveInHierarchy()) return;
  closing = true;
  Engine::Animator* a = GetAnimator();
  if (a && a->Controller() && a->HasParameter(kCloseTrigger) && a->IsActiveAndEnabled()) {
    a->SetTrigger(kCloseTrigger);
    return;
  }
  // Nothing would ever end the closing animation: close at once rather than stay stuck open.
  Engine::Log::Warning("AnimatedPopupView.Close() " + (GetNode() ? GetNode()->Name() : std::string()) +
                       " has no playing animator with the trigger Close; closing without the animation");
  OnCloseAnimationEnded();
}

void AnimatedPopupView::OnCloseAnimationEnded() {
  closing = false;
  OnPopupClosedEvent.Raise();
  if (GetNode()) GetNode()->SetActive(false);
}

bool AnimatedPopupView::InvokeOperation(const std::string& name) {
  if (name == kCloseAnimationEnded) {
    OnCloseAnimationEnded();
    return true;
  }
  if (name == kCloseButtonClick) {
    OnCloseButtonClick();
    return true;
  }
  return PopupView::InvokeOperation(name);
}

}  // namespace Common::UI
