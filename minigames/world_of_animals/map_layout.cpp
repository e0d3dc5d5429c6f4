// Written by tools/assets/pipeline/world_maps.py from the same projection as the map tiles.
#include "minigames/world_of_animals/map_layout.h"

namespace Pebblix::Minigames::WorldOfAnimals::MapLayout {
namespace {

struct LocationGrid {
  std::string_view location;
  TileGrid grid;
};

struct Place {
  std::string_view location;
  std::string_view animal;
  Engine::Vec2 position;
};

constexpr LocationGrid kGrids[] = {
    {"north-america", {4, 2, 1008, 1060}},
    {"europe", {4, 2, 1060, 1060}},
    {"asia", {4, 2, 986, 1040}},
    {"south-america", {4, 2, 812, 1008}},
    {"antarctica", {4, 2, 1032, 932}},
    {"africa", {4, 2, 902, 1064}},
    {"australia", {4, 2, 1020, 1054}},
};

constexpr Place kPlaces[] = {
    {"north-america", "otter", {-1249, 354}},
    {"north-america", "vulture", {-849, 54}},
    {"north-america", "opossum", {-449, 354}},
    {"north-america", "buffalo", {-570, 354}},
    {"north-america", "fox", {-170, 54}},
    {"north-america", "bear", {230, 354}},
    {"north-america", "walrus", {66, 407}},
    {"north-america", "polar-bear", {466, 107}},
    {"north-america", "penguin", {866, 407}},
    {"north-america", "stork", {-340, -96}},
    {"north-america", "squirrel", {60, -396}},
    {"north-america", "deer", {460, -96}},
    {"north-america", "turtle", {-846, -119}},
    {"north-america", "raccoon", {-46, -419}},
    {"north-america", "beaver", {-543, -369}},
    {"north-america", "alligator", {-143, -669}},
    {"north-america", "iguana", {257, -369}},
    {"europe", "frog", {-1352, 324}},
    {"europe", "hedgehog", {-552, 24}},
    {"europe", "hamster", {-208, 410}},
    {"europe", "rabbit", {592, 110}},
    {"europe", "deer", {-135, -322}},
    {"europe", "woodpecker", {665, -622}},
    {"europe", "horse", {-1349, -369}},
    {"europe", "wolf", {-549, -669}},
    {"asia", "squirrel", {-650, 408}},
    {"asia", "owl", {-490, 108}},
    {"asia", "penguin", {-330, 408}},
    {"asia", "buffalo", {-170, 108}},
    {"asia", "walrus", {-10, 408}},
    {"asia", "fox", {150, 108}},
    {"asia", "blackbuck", {-1205, -227}},
    {"asia", "snake", {-938, -527}},
    {"asia", "camel", {-672, -227}},
    {"asia", "hamster", {-405, -527}},
    {"asia", "guanaco", {-400, -350}},
    {"asia", "panda", {-133, -650}},
    {"asia", "elephant", {133, -350}},
    {"asia", "tiger", {400, -650}},
    {"asia", "bear", {100, 408}},
    {"asia", "deer", {367, 108}},
    {"asia", "wolf", {633, 408}},
    {"asia", "elk", {900, 108}},
    {"south-america", "monkey", {-857, 411}},
    {"south-america", "vicuna", {-590, 111}},
    {"south-america", "parrot", {-324, 411}},
    {"south-america", "toucan", {-57, 111}},
    {"south-america", "manatee", {8, 328}},
    {"south-america", "jaguar", {408, 28}},
    {"south-america", "alligator", {808, 328}},
    {"south-america", "snake", {-604, -317}},
    {"south-america", "armadillo", {-204, -617}},
    {"south-america", "flamingo", {196, -317}},
    {"antarctica", "whale", {-1296, -22}},
    {"antarctica", "albatross", {-896, -322}},
    {"antarctica", "octopus", {-496, -22}},
    {"antarctica", "jellyfish", {-100, -242}},
    {"antarctica", "penguin", {700, -542}},
    {"africa", "camel", {-1037, 411}},
    {"africa", "elephant", {-770, 111}},
    {"africa", "leopard", {-504, 411}},
    {"africa", "rabbit", {-237, 111}},
    {"africa", "lion", {-232, 335}},
    {"africa", "hippo", {35, 35}},
    {"africa", "zebra", {301, 335}},
    {"africa", "alligator", {568, 35}},
    {"africa", "giraffe", {-272, -373}},
    {"africa", "ostrich", {-72, -673}},
    {"africa", "rhinoceros", {128, -373}},
    {"africa", "chimpanzee", {328, -673}},
    {"africa", "lemur", {528, -373}},
    {"australia", "turtle", {-1273, 183}},
    {"australia", "kangaroo", {-873, -117}},
    {"australia", "echidna", {-473, 183}},
    {"australia", "rabbit", {-336, 407}},
    {"australia", "alligator", {64, 107}},
    {"australia", "koala", {464, 407}},
    {"australia", "platypus", {-44, -364}},
    {"australia", "ostrich", {356, -664}},
    {"australia", "parrot", {756, -364}},
};

}  // namespace

TileGrid Tiles(std::string_view location) {
  for (const LocationGrid& entry : kGrids)
    if (entry.location == location) return entry.grid;
  return {};
}

std::optional<Engine::Vec2> PlacePosition(std::string_view location, std::string_view animal) {
  for (const Place& place : kPlaces)
    if (place.location == location && place.animal == animal) return place.position;
  return std::nullopt;
}

}  // namespace Pebblix::Minigames::WorldOfAnimals::MapLayout
