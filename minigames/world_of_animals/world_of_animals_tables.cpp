/*
 * Holds the views of each continent with their animals and answers questions about them. One
 * constant table feeds everything: the constructor groups its rows by location into the object's
 * own map, while the static functions read it directly and need no object. Row order carries
 * meaning, as it becomes the order of a continent's views and of the animal lists. Keys is written
 * out separately and has to name the same locations as the rows.
 */
#include "minigames/world_of_animals/world_of_animals_tables.h"

#include <algorithm>

namespace Pebblix::Minigames::WorldOfAnimals {
namespace {

struct Row {
  const char* location;
  Engine::Vec2 position;
  std::vector<std::string> animals;
};

// Saved progress names these animals (Characters): a change here strands saves of that view,
// which are then repaired to a fresh shuffle.
const std::vector<Row>& Table() {
  // Built on the first call and shared afterwards. Within one location an animal stands in a
  // single row, which lets its name alone identify a place there; across locations it may repeat.
  static const std::vector<Row> rows{
      {"north-america", {849, -204}, {"otter", "vulture", "opossum"}},
      {"north-america", {170, -204}, {"buffalo", "fox", "bear"}},
      {"north-america", {-466, -257}, {"walrus", "polar-bear", "penguin"}},
      {"north-america", {-60, 246}, {"stork", "squirrel", "deer"}},
      {"north-america", {446, 269}, {"turtle", "raccoon"}},
      {"north-america", {143, 519}, {"beaver", "alligator", "iguana"}},
      {"europe", {952, -174}, {"frog", "hedgehog"}},
      {"europe", {-192, -260}, {"hamster", "rabbit"}},
      {"europe", {-265, 472}, {"deer", "woodpecker"}},
      {"europe", {949, 519}, {"horse", "wolf"}},
      {"asia", {250, -258}, {"squirrel", "owl", "penguin", "buffalo", "walrus", "fox"}},
      {"asia", {805, 377}, {"blackbuck", "snake", "camel", "hamster"}},
      {"asia", {0, 500}, {"guanaco", "panda", "elephant", "tiger"}},
      {"asia", {-500, -258}, {"bear", "deer", "wolf", "elk"}},
      {"south-america", {457, -261}, {"monkey", "vicuna", "parrot", "toucan"}},
      {"south-america", {-408, -178}, {"manatee", "jaguar", "alligator"}},
      {"south-america", {204, 467}, {"snake", "armadillo", "flamingo"}},
      {"antarctica", {896, 172}, {"whale", "albatross", "octopus"}},
      {"antarctica", {-300, 392}, {"jellyfish", "penguin"}},
      {"africa", {637, -261}, {"camel", "elephant", "leopard", "rabbit"}},
      {"africa", {-168, -185}, {"lion", "hippo", "zebra", "alligator"}},
      {"africa", {-128, 523}, {"giraffe", "ostrich", "rhinoceros", "chimpanzee", "lemur"}},
      {"australia", {873, -33}, {"turtle", "kangaroo", "echidna"}},
      {"australia", {-64, -257}, {"rabbit", "alligator", "koala"}},
      {"australia", {-356, 514}, {"platypus", "ostrich", "parrot"}},
  };
  return rows;
}

// Keeps the order of first appearance, which a set would lose. The linear search is fine for lists
// this short.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

Locations::Locations() {
  // The first row of a location creates its entry and later rows append to it, so europe ends up
  // with four views in table order.
  for (const Row& row : Table()) locations[row.location].Views.push_back({row.position, row.animals});
}

// Uses find, so asking for an unknown name gives null and adds no empty entry. The pointer leads
// into this object and must not outlive it.
Location* Locations::Item(const std::string& name) {
  auto it = locations.find(name);
  return it == locations.end() ? nullptr : &it->second;
}

const Location* Locations::Item(const std::string& name) const {
  auto it = locations.find(name);
  return it == locations.end() ? nullptr : &it->second;
}

const std::vector<std::string>& Locations::Keys() {
  // The order decides the place and the number of the menu buttons: north-america is button 1,
  // australia button 7.
  static const std::vector<std::string> keys{"north-america", "europe", "asia", "south-america", "antarctica", "africa", "australia"};
  return keys;
}

std::vector<std::string> Locations::AnimalsOf(const std::string& location) {
  std::vector<std::string> names;
  for (const Row& row : Table()) {
    // Compares text, not pointers, because location is a std::string. An unknown location gives an
    // empty list.
    if (row.location != location) continue;
    for (const std::string& animal : row.animals) AddOnce(names, animal);
  }
  return names;
}

std::vector<std::string> Locations::AllAnimals() {
  std::vector<std::string> names;
  for (const Row& row : Table()) {
    // Here repeats do occur: the penguin stands under north-america, asia and antarctica but is
    // returned once.
    for (const std::string& animal : row.animals) AddOnce(names, animal);
  }
  return names;
}

}  // namespace Pebblix::Minigames::WorldOfAnimals
