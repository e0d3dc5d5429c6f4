// InitialPlace: a card slot below the row, holding one Item.
#pragma once
#include "minigames/cards/card_slot.h"

namespace Pebblix::Minigames::WhatComesNext {

class Item;

class InitialPlace : public Cards::CardSlot {
 public:
  // The card among the children (nullptr once a place took it).
  Item* SlotItem() const;
};

}  // namespace Pebblix::Minigames::WhatComesNext
