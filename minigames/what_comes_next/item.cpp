/*
 * Adds this game's rules to the shared card by overriding its hooks. A drop is only announced
 * through OnItemEndDragEvent; the place that accepts the card answers with MoveToPlace, which
 * settles it and raises OnItemSuccessfullyPlacedEvent for the controller. Meanwhile Update ties
 * the shadow's alpha to the card's distance from its slot and starts the landing bounce, which
 * Lifted arms through canPlayDropAnimation.
 */
#include "minigames/what_comes_next/item.h"

#include <algorithm>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/what_comes_next/what_comes_next_clips.h"
#include "minigames/what_comes_next/what_comes_next_controller.h"

namespace Pebblix::Minigames::WhatComesNext {

Engine::Event<Item&> Item::OnItemEndDragEvent;
Engine::Event<Item&> Item::OnItemSuccessfullyPlacedEvent;

void Item::Awake() {
  moveRate = kMoveRate;
  Card::Awake();
  sceneController = GetNode()->GetComponentInParent<Scene::MinigameScene::WhatComesNextController>();
  if (auto* controller = sceneController.Get()) dragLayer = controller->GetNode();
}

// Without a controller the round counts as still running.
bool Item::RoundOver() const {
  const auto* controller = sceneController.Get();
  return controller && controller->StepCompleted;
}

void Item::Pressed(int pointerId) {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  auto* controller = sceneController.Get();
  if (!controller) return;
  if (auto* view = controller->View()) view->ShowTitle(GetNode()->Name());
  controller->HoldCard(pointerId);
}

void Item::Released(int pointerId) {
  if (auto* controller = sceneController.Get()) controller->ReleaseCard(pointerId);
}

void Item::Lifted() { canPlayDropAnimation = true; }

void Item::Dropped() { OnItemEndDragEvent.Raise(*this); }

void Item::Landed() {
  if (auto* controller = sceneController.Get()) controller->PlaySuccess();
}

void Item::Missed() {
  if (auto* controller = sceneController.Get()) controller->PlayDragEnd();
}

void Item::MoveToPlace(Engine::Image* placeImage) {
  if (!placeImage || successfullyPlaced) return;
  // The anchored position is relative to the picture's parent, so both must be passed together.
  SettleOn(placeImage->GetNode()->Parent(), placeImage->Transform().AnchoredPosition());
  canPlayDropAnimation = false;
  OnItemSuccessfullyPlacedEvent.Raise(*this);
}

void Item::Update() {
  Card::Update();
  Engine::Image* shadow = shadowImage.Get();
  if (successfullyPlaced || !shadow) return;
  // Measured from the slot the shadow lies in (the shadow itself sits a little lower).
  const Engine::Node* slot = shadow->GetNode()->Parent();
  const Engine::Vec2 rest = slot ? slot->Transform().Position() : shadow->Transform().Position();
  const float distance = Engine::Vec2::Distance(Transform().Position(), rest);
  // With 0.005 per unit, a card 100 units away leaves the shadow at alpha 0.5, and from 200 units
  // on the clamp holds it at 0.
  if (distance > kAtRest) {
    // The shadow stays in the slot and fades as the card leaves it.
    const float alpha = std::clamp(1 - kShadowFadePerUnit * distance, 0.0f, 1.0f);
    if (shadow->color.a != alpha) shadow->color.a = alpha;
    return;
  }
  if (shadow->color.a != 1) shadow->color.a = 1;
  // The flag allows one bounce per lift; without it a resting card would set the trigger again on
  // each frame.
  if (!Dragged() && !Returning() && canPlayDropAnimation) {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(Clips::kDropTrigger);
    canPlayDropAnimation = false;
  }
}

}  // namespace Pebblix::Minigames::WhatComesNext
