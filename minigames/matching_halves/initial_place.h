// InitialPlace: a spot of the row; it holds one Item among its children and pops in when it is
// given its object.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::MatchingHalves {

class Item;

class InitialPlace : public Engine::Component {
 public:
  // Scene content: disabled until the spot is first filled.
  Engine::Ref<Engine::Animator> animator;

  // The item among the children (nullptr once it was taken by the place).
  Item* SpotItem() const;
  void InitPlace(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key);
  void Hide();
};

// Puts an appearing animator back to its start: rebound when it already plays, enabled otherwise.
void RestartAppearance(Engine::Animator* animator);

}  // namespace Pebblix::Minigames::MatchingHalves
