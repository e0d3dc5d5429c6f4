/*
 * Ties one vehicle outline to the drag events that every item raises through a shared event.
 * InitPlace stores the key and shows the child node of that name; a later drop is then compared
 * with that key. The first fitting drop fills placedItem, and from then on further drops are
 * turned away.
 */
#include "minigames/pick_vehicle/place.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "minigames/cards/card_slot.h"
#include "minigames/pick_vehicle/item.h"

namespace Pebblix::Minigames::PickVehicle {

void Place::OnEnable() {
  Item::OnItemEndDragEvent.Subscribe(this, [this](Item& item) { OnItemEndDrag(item); });
}

void Place::OnDisable() { Item::OnItemEndDragEvent.Unsubscribe(this); }

Engine::Node* Place::InitPlace(const std::string& key) {
  Engine::Node* shown = nullptr;
  if (Engine::Node* wrap = outlineWtap.Get()) {
    for (int i = 0; i < wrap->ChildCount(); ++i) {
      Engine::Node* child = wrap->Child(i);
      const bool match = child->Name() == key;
      child->SetActive(match);
      if (match) shown = child;
    }
  }
  // With no match every outline is hidden and `outline` is cleared, yet the key is still stored
  // below.
  if (!shown) Engine::Log::Warning("PickVehicle Place.InitPlace() no outline for " + key);
  outline = shown;
  currentItemKey = key;
  Cards::RestartAppearance(animator.Get());
  return shown;
}

void Place::Hide() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(kHideTrigger);
}

bool Place::ComparableWithItem(const Item& item) const {
  return !currentItemKey.empty() && item.GetNode()->Name() == currentItemKey;
}

void Place::OnItemEndDrag(Item& item) {
  if (placedItem || !ComparableWithItem(item)) return;
  // The limit is exclusive: a drop exactly kNearOutline away is refused.
  if (item.DistanceToOutline() >= Item::kNearOutline) return;
  placedItem = &item;
  item.MoveToPlace(animationWrap.Get());
}

}  // namespace Pebblix::Minigames::PickVehicle
