// Written by tools/assets/world-layout from the map pipeline (tools/assets/pipeline/world_layout.py),
// with the projection the map tiles are drawn in: change the numbers there and run it again.
#include "minigames/world_of_animals/map_layout.h"

namespace Pebblix::Minigames::WorldOfAnimals::MapLayout {
namespace {

// One row of the grid table, keyed by location. The string_view keys here and in Place point at
// string literals, which live as long as the program, so nothing has to own them.
struct LocationGrid {
  std::string_view location;
  TileGrid grid;
};

// One drop place, keyed by location and animal together, since one animal can live on several
// continents. Inside this namespace the name hides the component also called Place.
struct Place {
  std::string_view location;
  std::string_view animal;
  Engine::Vec2 position;
};

// The numbers are columns, rows, tile width and tile height, in the field order of TileGrid. Each
// map has 4 by 2 tiles, so 8 pictures; asia is 4 * 986 = 3944 units wide and 2 * 1040 = 2080 high.
constexpr LocationGrid kGrids[] = {
    {"north-america", {4, 2, 1008, 1060}},
    {"europe", {4, 2, 1060, 1060}},
    {"asia", {4, 2, 986, 1040}},
    {"south-america", {4, 2, 812, 1008}},
    {"antarctica", {4, 2, 1032, 932}},
    {"africa", {4, 2, 902, 1064}},
    {"australia", {4, 2, 1020, 1054}},
};

// Positions count from the map's centre, so they stay within half the map's size. The iguana at
// (36, -799) on north-america lies 36 right of the centre and 799 below it: (36 + 2016) / 1008
// gives column 2 and (1060 + 799) / 1060 gives row 1, which is the tile with i = 6, picture 7.
constexpr Place kPlaces[] = {
    {"north-america", "otter", {-685, 386}},
    {"north-america", "vulture", {-578, 178}},
    {"north-america", "opossum", {-539, -29}},
    {"north-america", "buffalo", {-310, 97}},
    {"north-america", "fox", {-124, 198}},
    {"north-america", "bear", {-373, 299}},
    {"north-america", "walrus", {57, 312}},
    {"north-america", "polar-bear", {-94, 461}},
    {"north-america", "penguin", {286, 476}},
    {"north-america", "stork", {216, -430}},
    {"north-america", "squirrel", {89, -261}},
    {"north-america", "deer", {-120, -335}},
    {"north-america", "turtle", {-523, -523}},
    {"north-america", "raccoon", {-554, -313}},
    {"north-america", "beaver", {-122, -552}},
    {"north-america", "alligator", {167, -634}},
    {"north-america", "iguana", {36, -799}},
    {"europe", "frog", {-813, -106}},
    {"europe", "hedgehog", {-1024, -103}},
    {"europe", "hamster", {93, 49}},
    {"europe", "rabbit", {-187, 141}},
    {"europe", "deer", {-164, -565}},
    {"europe", "woodpecker", {-121, -358}},
    {"europe", "horse", {-1018, -727}},
    {"europe", "wolf", {-1064, -521}},
    {"asia", "squirrel", {-289, 218}},
    {"asia", "owl", {-216, 414}},
    {"asia", "penguin", {-360, 568}},
    {"asia", "buffalo", {-486, 101}},
    {"asia", "walrus", {-66, 569}},
    {"asia", "fox", {-44, 293}},
    {"asia", "blackbuck", {-585, -447}},
    {"asia", "snake", {-592, -657}},
    {"asia", "camel", {-768, -45}},
    {"asia", "hamster", {-973, -92}},
    {"asia", "guanaco", {-313, -264}},
    {"asia", "panda", {-92, -305}},
    {"asia", "elephant", {-112, -605}},
    {"asia", "tiger", {-362, -469}},
    {"asia", "bear", {398, 450}},
    {"asia", "deer", {281, 155}},
    {"asia", "wolf", {204, 540}},
    {"asia", "elk", {162, 334}},
    {"south-america", "monkey", {-160, 396}},
    {"south-america", "vicuna", {-288, 84}},
    {"south-america", "parrot", {-361, 651}},
    {"south-america", "toucan", {-147, 618}},
    {"south-america", "manatee", {263, 529}},
    {"south-america", "jaguar", {118, 257}},
    {"south-america", "alligator", {60, 35}},
    {"south-america", "snake", {29, -299}},
    {"south-america", "armadillo", {-108, -461}},
    {"south-america", "flamingo", {-213, -643}},
    {"antarctica", "whale", {-1112, -329}},
    {"antarctica", "albatross", {-1283, -452}},
    {"antarctica", "octopus", {-934, -218}},
    {"antarctica", "jellyfish", {475, -477}},
    {"antarctica", "penguin", {195, -164}},
    {"africa", "camel", {-466, 314}},
    {"africa", "elephant", {-678, 54}},
    {"africa", "leopard", {-381, 7}},
    {"africa", "rabbit", {-644, 505}},
    {"africa", "lion", {89, -95}},
    {"africa", "hippo", {-10, 90}},
    {"africa", "zebra", {296, -53}},
    {"africa", "alligator", {30, 296}},
    {"africa", "giraffe", {-94, -500}},
    {"africa", "ostrich", {-212, -677}},
    {"africa", "rhinoceros", {32, -669}},
    {"africa", "chimpanzee", {-178, -218}},
    {"africa", "lemur", {335, -548}},
    {"australia", "turtle", {-944, 30}},
    {"australia", "kangaroo", {-615, -57}},
    {"australia", "echidna", {-563, 234}},
    {"australia", "rabbit", {-57, 43}},
    {"australia", "alligator", {-324, 419}},
    {"australia", "koala", {188, -23}},
    {"australia", "platypus", {73, -413}},
    {"australia", "ostrich", {-61, -233}},
    {"australia", "parrot", {203, -246}},
};

}  // namespace

// Compares names exactly, so "asia" is found and "Asia" is not. An unknown name gives a grid whose
// fields are all 0; callers test Count() for that before they divide by columns or by the map's
// size.
TileGrid Tiles(std::string_view location) {
  for (const LocationGrid& entry : kGrids)
    if (entry.location == location) return entry.grid;
  return {};
}

// Both names must match: "deer" gives (-164, -565) for europe, (281, 155) for asia and
// std::nullopt for africa. The optional keeps a missing animal apart from a place at (0, 0), which
// would be a valid spot at the map's centre.
std::optional<Engine::Vec2> PlacePosition(std::string_view location, std::string_view animal) {
  for (const Place& place : kPlaces)
    if (place.location == location && place.animal == animal) return place.position;
  return std::nullopt;
}

}  // namespace Pebblix::Minigames::WorldOfAnimals::MapLayout
