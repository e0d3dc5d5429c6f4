// CardSlot: a slot of the row; it holds one Card among its children and pops in when it is given
// its object. The games name it InitialPlace.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::Cards {

class Card;

class CardSlot : public Engine::Component {
 public:
  static constexpr const char* kHideTrigger = "Hide";

  // Scene content: disabled until the slot is first filled.
  Engine::Ref<Engine::Animator> animator;

  // The card among the children (nullptr once the place took it).
  Card* SlotCard() const;
  void InitPlace(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key);
  void Hide();
};

// Puts an appearing animator back to its start: rebound when it already plays, enabled otherwise.
void RestartAppearance(Engine::Animator* animator);

}  // namespace Pebblix::Minigames::Cards
