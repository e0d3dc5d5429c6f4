/*
 * Shows a winner's figure by switching on the one animal whose node name matches the key.
 */
#include "minigames/clap_hands/final_animal.h"

#include "engine/core/node.h"

namespace Pebblix::Minigames::ClapHands {

void FinalAnimal::Activate(const std::string& animalName) {
  GetNode()->SetActive(true);
  Engine::Node* all = animals.Get();
  for (int i = 0; all && i < all->ChildCount(); ++i) {
    Engine::Node* animal = all->Child(i);
    // Children that do not match are switched off, so an animal from an earlier call does not
    // stay.
    animal->SetActive(animal->Name() == animalName);
  }
}

}  // namespace Pebblix::Minigames::ClapHands
