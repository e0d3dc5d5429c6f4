#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_table.h"
#include "engine/core/scene_manager.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix {
namespace {

TEST(SceneRequestTest, OnlyARegisteredSceneCanBeAskedFor) {
  Engine::SceneRegistry::Clear();
  RegisterScenes();
  for (const char* fine : {"", "MainScene", "SettingsScene", "LaunchScene"}) {
    EXPECT_EQ(SceneRequestError(fine), "") << fine;
  }
  std::vector<std::string> unknowns = {"NoSuchScene", "mainscene", "../MainScene"};
  // A game of the scene table that is not built yet would leave the launch scene up for ever.
  for (const Scene::SceneClass* game : Scene::SceneClasses::Minigames()) {
    if (!Engine::SceneRegistry::Find(game->sceneName)) unknowns.push_back(game->sceneName);
  }
  for (const std::string& unknown : unknowns) {
    std::string error = SceneRequestError(unknown);
    EXPECT_NE(error.find("no scene named '" + unknown + "'"), std::string::npos) << error;
    EXPECT_NE(error.find("MainScene"), std::string::npos) << "the known scenes are not named: " << error;
  }
  Engine::SceneRegistry::Clear();
}

}  // namespace
}  // namespace Pebblix
