/*
 * Runs one slot of the pattern row and decides whether a dropped card belongs in it. Each enabled
 * place hears the static end-drag event and tests the card itself, so no central code has to find
 * the target. A match needs a visible question mark, equal sprite names and a short enough
 * distance; the place then hides its mark and passes its picture to the card's MoveToPlace.
 */
#include "minigames/what_comes_next/place.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/cards/card_slot.h"
#include "minigames/what_comes_next/item.h"
#include "minigames/what_comes_next/what_comes_next_controller.h"

namespace Pebblix::Minigames::WhatComesNext {

void Place::Awake() {
  sceneController = GetNode()->GetComponentInParent<Scene::MinigameScene::WhatComesNextController>();
}

void Place::OnEnable() {
  // The callback captures this and the event is static, so OnDisable has to remove it.
  Item::OnItemEndDragEvent.Subscribe(this, [this](Item& item) { OnItemEndDrag(item); });
}

void Place::OnDisable() { Item::OnItemEndDragEvent.Unsubscribe(this); }

Engine::Animator* Place::SlotAnimator() {
  // Looked up on first use, so the animator may be added after this component; callers must accept
  // null.
  if (!animator) animator = GetNode()->GetComponent<Engine::Animator>();
  return animator.Get();
}

void Place::InitPlace(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key, bool questionMark) {
  itemKey = key;
  if (Engine::Image* picture = image.Get()) {
    picture->sprite = sprite;
    // The picture gets its sprite even while inactive, because ComparableWithItem reads the answer
    // from it.
    picture->GetNode()->SetActive(!questionMark);
  }
  if (Engine::Image* question = questionImage.Get()) question->GetNode()->SetActive(questionMark);
  Cards::RestartAppearance(SlotAnimator());
}

void Place::Hide() {
  if (Engine::Animator* a = SlotAnimator()) a->SetTrigger(Cards::CardSlot::kHideTrigger);
}

bool Place::QuestionMark() const {
  const Engine::Image* question = questionImage.Get();
  return question && question->GetNode()->ActiveSelf();
}

bool Place::ComparableWithItem(const Item& item) const {
  const Engine::Image* hidden = image.Get();
  const Engine::Image* shown = item.Image();
  if (!QuestionMark() || !hidden || !shown || !hidden->sprite || !shown->sprite) return false;
  return hidden->sprite->name == shown->sprite->name;
}

void Place::OnItemEndDrag(Item& item) {
  Engine::Image* picture = image.Get();
  if (!picture || !ComparableWithItem(item)) return;
  const float distance = Engine::Vec2::Distance(item.Transform().Position(), Transform().Position());
  // A card of world radius 110 must lie closer than 220 units; exactly 220 is refused.
  if (distance >= kReachInRadii * item.WorldRadius()) return;
  // Hidden before MoveToPlace raises its event, so this place already refuses further cards by
  // then.
  if (Engine::Image* question = questionImage.Get()) question->GetNode()->SetActive(false);
  item.MoveToPlace(picture);
}

void Place::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
  auto* controller = sceneController.Get();
  if (controller && controller->StepCompleted) return;
  auto* sound = Common::Sound::SoundManager::Instance();
  if (QuestionMark()) {
    // Saying itemKey here would name the picture the child has to find.
    if (sound) sound->PlaySoundFX(questionMarkClip);
    return;
  }
  if (sound) sound->PlayClick();
  if (auto* view = controller ? controller->View() : nullptr) view->ShowTitle(itemKey);
}

}  // namespace Pebblix::Minigames::WhatComesNext
