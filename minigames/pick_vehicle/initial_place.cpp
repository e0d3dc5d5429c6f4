/*
 * Passes the round's key and outline to the vehicle in a start place, then restarts the place's
 * appearance, even when the slot is empty.
 */
#include "minigames/pick_vehicle/initial_place.h"

#include "engine/anim/animator.h"
#include "minigames/pick_vehicle/item.h"

namespace Pebblix::Minigames::PickVehicle {

Item* InitialPlace::SlotItem() const { return dynamic_cast<Item*>(SlotCard()); }

void InitialPlace::InitPlace(const std::string& key, Engine::Node* outline) {
  if (Item* item = SlotItem()) item->Init(key, outline);
  Cards::RestartAppearance(animator.Get());
}

}  // namespace Pebblix::Minigames::PickVehicle
