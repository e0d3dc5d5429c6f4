// The continent table of World Of Animals: for each location key, its views in order, each the
// anchored position of the map that brings the view on screen and the animals placed there.
// Every Map builds its own copy, so a view's list may be reordered in play without touching
// another scene's.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Pebblix::Minigames::WorldOfAnimals {

struct LocationView {
  Engine::Vec2 Position;
  std::vector<std::string> Animals;
};

struct Location {
  std::vector<LocationView> Views;
};

class Locations {
 public:
  Locations();

  // The entry of `name`; nullptr for a key the table does not know.
  Location* Item(const std::string& name);
  const Location* Item(const std::string& name) const;

  // The location keys in level order (level 1 first).
  static const std::vector<std::string>& Keys();
  // Every animal of `location` once, in table order.
  static std::vector<std::string> AnimalsOf(const std::string& location);
  // Every animal of every location once.
  static std::vector<std::string> AllAnimals();

 private:
  std::map<std::string, Location> locations;
};

}  // namespace Pebblix::Minigames::WorldOfAnimals
