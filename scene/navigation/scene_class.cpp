/*
 * Turns a constant table of scenes into SceneClass objects and looks them up by class name or
 * scene name. The objects are built once, on the first lookup, and callers share pointers to them,
 * so two identities can be compared by address. The named accessors go through the same search as
 * Find.
 */
#include "scene/navigation/scene_class.h"

#include <memory>

namespace Pebblix::Scene {
namespace {

// One literal row of the table. The scene name comes first here, while SceneClass begins with the
// class name.
struct Row {
  const char* sceneName;
  const char* className;
  bool minigame;
  bool loading;
};

// The scene table. The drawing game's class is spelled "DrawingShapresController" on purpose:
// that is its class name, while its scene is "DrawingShapesScene".
constexpr Row kTable[] = {
    {"LoadingScene", "LoadingController", false, true},
    {"MainScene", "MainController", false, false},
    {"SettingsScene", "SettingsController", false, false},
    {"TestScene", "TestController", true, false},
    {"AmazingSpaceScene", "AmazingSpaceController", true, false},
    {"AnimalPuzzlesScene", "AnimalPuzzlesController", true, false},
    {"CellFeedingScene", "CellFeedingController", true, false},
    {"ClapHandsScene", "ClapHandsController", true, false},
    {"CollectAnimalsScene", "CollectAnimalsController", true, false},
    {"DrawingShapesScene", "DrawingShapresController", true, false},
    {"FeedTheAnimalsScene", "FeedTheAnimalsController", true, false},
    {"HappyColoringScene", "HappyColoringController", true, false},
    {"HomeDecorationScene", "HomeDecorationController", true, false},
    {"JoinTheDotsScene", "JoinTheDotsController", true, false},
    {"LeadTheAnimalsScene", "LeadTheAnimalsController", true, false},
    {"MatchingHalvesScene", "MatchingHalvesController", true, false},
    {"PickVehicleScene", "PickVehicleController", true, false},
    {"RememberAnimalsScene", "RememberAnimalsController", true, false},
    {"SoundOfAnimalsScene", "SoundOfAnimalsController", true, false},
    {"SpotTheDifferenceScene", "SpotTheDifferenceController", true, false},
    {"ToysSortingScene", "ToysSortingController", true, false},
    {"TransportConstructorScene", "TransportConstructorController", true, false},
    {"WhatComesNextScene", "WhatComesNextController", true, false},
    {"WorldOfAnimalsScene", "WorldOfAnimalsController", true, false},
};

// Owns the SceneClass objects and two views of them in table order. Each object has its own
// allocation, so growing the owned vector moves the unique_ptrs but leaves the raw pointers in all
// and minigames valid.
struct Table {
  std::vector<std::unique_ptr<SceneClass>> owned;
  std::vector<const SceneClass*> all;
  std::vector<const SceneClass*> minigames;
  Table() {
    for (const Row& row : kTable) {
      // Aggregate initialization goes by position, so className and sceneName are swapped here
      // against the order in Row.
      owned.push_back(std::make_unique<SceneClass>(SceneClass{row.className, row.sceneName, row.minigame, row.loading}));
      all.push_back(owned.back().get());
      // The test scene carries the minigame mark but stays out of the list: of 24 rows, 21 are
      // marked and 20 are listed. The std::string makes this a comparison of text rather than of
      // pointers.
      if (row.minigame && std::string(row.className) != "TestController") minigames.push_back(owned.back().get());
    }
  }
};

// A function-local static is built on first call, so other static initializers can already ask for
// scenes.
const Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

// Exact, case-sensitive search; an unknown name gives null.
const SceneClass* SceneClasses::Find(const std::string& className) {
  for (const SceneClass* c : TheTable().all) {
    if (c->className == className) return c;
  }
  return nullptr;
}

const SceneClass* SceneClasses::BySceneName(const std::string& sceneName) {
  for (const SceneClass* c : TheTable().all) {
    if (c->sceneName == sceneName) return c;
  }
  return nullptr;
}

const std::vector<const SceneClass*>& SceneClasses::All() { return TheTable().all; }
const std::vector<const SceneClass*>& SceneClasses::Minigames() { return TheTable().minigames; }
// These accessors rest on the literal matching a className in the table; renaming a row alone
// would make them return null.
const SceneClass* SceneClasses::LoadingController() { return Find("LoadingController"); }
const SceneClass* SceneClasses::MainController() { return Find("MainController"); }
const SceneClass* SceneClasses::SettingsController() { return Find("SettingsController"); }
const SceneClass* SceneClasses::TestController() { return Find("TestController"); }

}  // namespace Pebblix::Scene
