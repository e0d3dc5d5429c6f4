/*
 * Fills a slot by handing the object to the card among its children and replaying the slot's
 * pop-in, and hides it through an animator trigger.
 */
#include "minigames/cards/card_slot.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "minigames/cards/card.h"

namespace Pebblix::Minigames::Cards {

void RestartAppearance(Engine::Animator* animator) {
  if (!animator) return;
  if (animator->Enabled()) {
    animator->Rebind();
  } else {
    animator->SetEnabled(true);
  }
}

Card* CardSlot::SlotCard() const {
  // Looks at direct children only and returns the first that has a Card.
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    if (auto* card = GetNode()->Child(i)->GetComponent<Card>()) return card;
  }
  return nullptr;
}

void CardSlot::InitPlace(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key) {
  // A slot without a card still plays its appearance.
  if (Card* card = SlotCard()) card->Init(sprite, key);
  RestartAppearance(animator.Get());
}

void CardSlot::Hide() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(kHideTrigger);
}

}  // namespace Pebblix::Minigames::Cards
