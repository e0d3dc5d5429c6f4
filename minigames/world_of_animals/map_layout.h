// MapLayout: the geometry of the continent maps, which is fixed by the pictures made for them —
// the tile grid of each continent's map and where each animal's drop place lies on it. The
// numbers come from the map pipeline (tools/assets/pipeline/world_layout.py, drawn with the
// tiles' projection) through tools/assets/world-layout; change them there, never by hand.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace Pebblix::Minigames::WorldOfAnimals::MapLayout {

// The map of one continent is a grid of equal tiles, row by row from the top left, tile i = 1..Count.
struct TileGrid {
  int columns = 0;
  int rows = 0;
  float tileWidth = 0;
  float tileHeight = 0;
  int Count() const { return columns * rows; }
};

// Canvas units (the canvas is 1080 high). Unknown location -> a grid of 0 tiles.
TileGrid Tiles(std::string_view location);

// Where the drop place of `animal` lies on `location`'s map, in the map node's own anchored
// coordinates with (0, 0) at the map's centre (y up). std::nullopt for an animal that is not on
// that continent.
std::optional<Engine::Vec2> PlacePosition(std::string_view location, std::string_view animal);

}  // namespace Pebblix::Minigames::WorldOfAnimals::MapLayout
