/*
 * Listens to the button on its own node from Awake on and turns a press into a click sound and
 * then a static event carrying the node's name, so one subscription covers all icons.
 */
#include "minigames/sound_of_animals/animal_icon.h"

#include "common/sound/sound_manager.h"
#include "engine/core/node.h"
#include "engine/widgets/button.h"

namespace Pebblix::Minigames::SoundOfAnimals {

Engine::Event<const std::string&> AnimalIcon::OnAnimalIconClickEvent;

void AnimalIcon::Awake() {
  if (auto* button = GetNode()->GetComponent<Engine::Button>()) {
    button->OnClick.Subscribe(this, [this] { OnClick(); });
  }
}

void AnimalIcon::OnClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  OnAnimalIconClickEvent.Raise(GetNode()->Name());
}

}  // namespace Pebblix::Minigames::SoundOfAnimals
