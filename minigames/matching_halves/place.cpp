#include "minigames/matching_halves/place.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/cards/card_slot.h"
#include "minigames/matching_halves/item.h"

namespace Pebblix::Minigames::MatchingHalves {

void Place::OnEnable() {
  Item::OnItemEndDragEvent.Subscribe(this, [this](Item& item) { OnItemEndDrag(item); });
}

void Place::OnDisable() { Item::OnItemEndDragEvent.Unsubscribe(this); }

void Place::InitPlace(const std::shared_ptr<Engine::Sprite>& sprite) {
  for (Engine::Image* image : {silhouetteImage.Get(), halfImage.Get()}) {
    if (image) image->sprite = sprite;
  }
  Cards::RestartAppearance(animator.Get());
}

bool Place::ComparableWithItem(const Item& item) const {
  const Engine::Image* own = silhouetteImage.Get();
  const Engine::Image* other = item.Image();
  // A picture that failed to load has no sprite: it fits nothing.
  if (!own || !other || !own->sprite || !other->sprite) return false;
  return other->sprite->name == own->sprite->name;
}

void Place::OnItemEndDrag(Item& item) {
  // With few objects the right one may stand in the row twice; the place takes one.
  if (placedItem) return;
  Engine::Image* target = silhouetteImage.Get();
  if (!target || !ComparableWithItem(item)) return;
  const float distance = Engine::Vec2::Distance(item.Transform().Position(), target->Transform().Position());
  if (distance >= kReachInRadii * item.WorldRadius()) return;
  placedItem = &item;
  // The picture completes the object; the dark shape under it would show along the seam.
  target->color.a = 0;
  item.MoveToPlace(target);
}

void Place::Hide() {
  if (Item* item = placedItem.Get()) {
    if (Engine::Image* image = item->Image()) image->color.a = 0;
  }
  if (Engine::Image* half = halfImage.Get()) half->fillAmount = 1;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(Cards::CardSlot::kHideTrigger);
}

}  // namespace Pebblix::Minigames::MatchingHalves
