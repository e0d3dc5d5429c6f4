/*
 * Narrows the slot's card to an Item; any other card counts as none.
 */
#include "minigames/matching_halves/initial_place.h"

#include "minigames/matching_halves/item.h"

namespace Pebblix::Minigames::MatchingHalves {

Item* InitialPlace::SpotItem() const { return dynamic_cast<Item*>(SlotCard()); }

}  // namespace Pebblix::Minigames::MatchingHalves
