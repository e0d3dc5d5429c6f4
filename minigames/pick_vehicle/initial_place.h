// InitialPlace: a start place below the outline, holding one Item; its animation brings the
// place and its vehicle in, "Hide" takes them away.
#pragma once
#include <string>

#include "minigames/cards/card_slot.h"

namespace Engine {
class Node;
}

namespace Pebblix::Minigames::PickVehicle {

class Item;

class InitialPlace : public Cards::CardSlot {
 public:
  // The item among the children (nullptr while a finger holds it or once the outline took it).
  Item* SlotItem() const;
  void InitPlace(const std::string& key, Engine::Node* outline);
};

}  // namespace Pebblix::Minigames::PickVehicle
