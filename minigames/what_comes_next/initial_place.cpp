/*
 * Narrows the slot's card to Item, giving null for any other card.
 */
#include "minigames/what_comes_next/initial_place.h"

#include "minigames/what_comes_next/item.h"

namespace Pebblix::Minigames::WhatComesNext {

Item* InitialPlace::SlotItem() const { return dynamic_cast<Item*>(SlotCard()); }

}  // namespace Pebblix::Minigames::WhatComesNext
