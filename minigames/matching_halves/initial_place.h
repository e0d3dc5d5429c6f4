// InitialPlace: a spot of the row, holding one Item.
#pragma once
#include "minigames/cards/card_slot.h"

namespace Pebblix::Minigames::MatchingHalves {

class Item;

class InitialPlace : public Cards::CardSlot {
 public:
  // The item among the children (nullptr once it was taken by the place).
  Item* SpotItem() const;
};

}  // namespace Pebblix::Minigames::MatchingHalves
