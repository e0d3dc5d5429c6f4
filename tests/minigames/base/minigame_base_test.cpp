/*
 * Runs a minigame scene inside a small test app and checks how a game gets its model, goes back to
 * another scene, leaves on the back key and passes a model to its view. The fixture registers the
 * loading, main and test scenes before it builds the app; each test then loads a scene by name and
 * steps frames until the expected state appears. The scene registry, the loader and the data
 * folder are shared static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "common/model/model_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/data_folder.h"
#include "engine/testing/test_app.h"
#include "minigames/base/test_scene.h"
#include "scene/loading/loading_scene.h"
#include "scene/main/main_scene.h"
#include "scene/navigation/scene_loader.h"
#include "engine/testing/temp_folder.h"

namespace Pebblix::Scene::MinigameScene {
namespace {

class MinigameBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::DataFolder::SetOverride(folder.Path());
    SceneLoader::Reset();
    LoadingScene::RegisterLoadingScenes();
    MainScene::RegisterMainScene();
    RegisterTestScene();
    Engine::Testing::TestApp::Options options;
    options.width = 320;
    options.height = 180;
    app = std::make_unique<Engine::Testing::TestApp>(options);
  }
  // The app goes first, while the scenes and the data folder it was built on are still in place.
  // Clearing those earlier would pull them away from a live app.
  void TearDown() override {
    app.reset();
    Engine::SceneRegistry::Clear();
    SceneLoader::Reset();
    Engine::DataFolder::ClearOverride();
  }
  bool RunUntilScene(const std::string& name, float seconds) {
    return app->RunUntil([&] { return app->ActiveSceneName() == name; }, seconds);
  }
  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

TEST_F(MinigameBaseTest, AGameOpenedForTheFirstTimeGetsAFreshModelUnderItsSceneName) {
  app->LoadScene("TestScene");
  app->RunFrames(2);
  auto* controller = app->GetRuntime().FindComponent<TestController>();
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->Name(), "TestScene");
  auto model = Common::Model::ModelManager::Instance()->AppModel.GetMinigame("TestScene");
  EXPECT_EQ(model->Level, 1);
  EXPECT_FALSE(model->HasProgress);
  // The first frame handed the shared model to the view.
  EXPECT_EQ(controller->View()->Model().get(), model.get());
}

TEST_F(MinigameBaseTest, TheTestSceneReturnsWhereItCameFromThroughTheLoadingScene) {
  // The launch scene moves on to the main scene by itself. Waiting for that gives the test scene
  // somewhere to return to.
  app->LoadScene("LaunchScene");
  ASSERT_TRUE(RunUntilScene("MainScene", 5));
  SceneLoader::LoadScene(SceneClasses::TestController(), true);
  ASSERT_TRUE(RunUntilScene("TestScene", 5));
  float opened = Engine::Time::TimeSinceStartup();
  ASSERT_TRUE(RunUntilScene("LoadingScene", 5));
  // The clock was read once the test scene was already active, so loading time is not counted and
  // the stay itself must last kReturnSeconds.
  EXPECT_GE(Engine::Time::TimeSinceStartup() - opened, TestController::kReturnSeconds);
  EXPECT_TRUE(RunUntilScene("MainScene", 5));
}

TEST_F(MinigameBaseTest, TheBackKeyLeavesAGameForTheMenuOnce) {
  app->LoadScene("TestScene");
  app->RunFrames(2);
  auto* controller = app->GetRuntime().FindComponent<TestController>();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->HandleEscape());
  const SceneClass* first = controller->NextScene;
  // The second press finds the controller fading out and changes nothing.
  controller->HandleEscape();
  EXPECT_EQ(controller->NextScene, first);
  EXPECT_EQ(first, SceneClasses::MainController());
  EXPECT_TRUE(controller->loadNextWithLoader);
  EXPECT_TRUE(RunUntilScene("LoadingScene", 2));
}

TEST_F(MinigameBaseTest, AViewTakesOnlyAGameModelAndRefusesAnythingElseWithAWarning) {
  app->LoadScene("TestScene");
  app->RunFrames(2);
  auto* controller = app->GetRuntime().FindComponent<TestController>();
  ASSERT_TRUE(controller);
  MinigameView* view = controller->View();
  const auto applied = view->Model();
  ASSERT_TRUE(applied);
  auto other = std::make_shared<Common::Model::MinigameModel>();
  Engine::LogCapture log;
  // The last value has the right type but is null, so matching the type alone is not enough. Each
  // of the five must leave the applied model in place and log one warning.
  for (const std::any& wrong : {std::any(), std::any(42), std::any(other.get()), std::any(*other),
                                std::any(std::shared_ptr<Common::Model::MinigameModel>())}) {
    view->ApplyModel(wrong);
  }
  EXPECT_EQ(view->Model(), applied);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 5u);
  view->ApplyModel(other);
  EXPECT_EQ(view->Model(), other);
}

}  // namespace
}  // namespace Pebblix::Scene::MinigameScene
