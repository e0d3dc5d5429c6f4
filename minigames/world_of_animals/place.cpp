/*
 * Lets a drop place, while it is enabled, take the dropped animal that shares its node's name.
 */
#include "minigames/world_of_animals/place.h"

#include "engine/core/node.h"
#include "minigames/world_of_animals/animal_item.h"

namespace Pebblix::Minigames::WorldOfAnimals {

void Place::OnEnable() {
  AnimalItem::OnAnimalItemEndDragEvent().Subscribe(this, [this](AnimalItem* item) { OnAnimalItemEndDrag(item); });
}

void Place::OnDisable() { AnimalItem::OnAnimalItemEndDragEvent().Unsubscribe(this); }

void Place::OnAnimalItemEndDrag(AnimalItem* animalItem) {
  if (!animalItem || animalItem->GetNode()->Name() != GetNode()->Name()) return;
  // Measured between node positions, not anchored ones, as animal and place have different
  // parents. With a radius of 50, 49 is taken and 50 is not.
  const float distance = Engine::Vec2::Distance(animalItem->Transform().Position(), Transform().Position());
  if (distance < animalItem->WorldRadius()) animalItem->MoveToPlace(this);
}

}  // namespace Pebblix::Minigames::WorldOfAnimals
