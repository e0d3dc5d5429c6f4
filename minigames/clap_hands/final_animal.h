// FinalAnimal: the winner's figure in a celebration; one child of `animals` per animal key.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Node;
}

namespace Pebblix::Minigames::ClapHands {

class FinalAnimal : public Engine::Component {
 public:
  // Scene content.
  Engine::Ref<Engine::Node> animals;

  // Shows the figure with the animal of that key (none for an unknown key).
  void Activate(const std::string& animalName);
};

}  // namespace Pebblix::Minigames::ClapHands
