// AnimalIcon: one tappable animal of the strip, on a node named exactly like the animal's key.
// A tap plays the click and tells whoever listens which animal it was.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Pebblix::Minigames::SoundOfAnimals {

class AnimalIcon : public Engine::Component {
 public:
  static Engine::Event<const std::string&> OnAnimalIconClickEvent;

  void OnClick();

 protected:
  void Awake() override;
};

}  // namespace Pebblix::Minigames::SoundOfAnimals
