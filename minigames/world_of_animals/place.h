// Place: an animal's drop place on the map, the node named after its animal. Only places shown on
// the map (enabled) test a dropped animal.
#pragma once
#include "engine/core/component.h"

namespace Pebblix::Minigames::WorldOfAnimals {

class AnimalItem;

class Place : public Engine::Component {
 public:
  // A drop of the animal of this place's name strictly within its WorldRadius places it here.
  void OnAnimalItemEndDrag(AnimalItem* animalItem);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Pebblix::Minigames::WorldOfAnimals
