/*
 * Starts the whole app at its launch scene in a small test window and follows it to the main menu,
 * stepping frames by hand. Preferences live in a temporary folder and scenes in a global registry,
 * so each test begins as a first install and can relaunch within it. Most tests first run to the
 * menu and then act on its controller, the scene loader or the fader. They cover the launch's
 * timing and counters, the way through the loading scene, and loads that must be refused.
 */
#include <gtest/gtest.h>

#include "common/model/model_manager.h"
#include "engagement/push_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/platform/services/device_services.h"
#include "engine/platform/services/fake_notifications.h"
#include "engine/testing/test_app.h"
#include "scene/loading/loading_controller.h"
#include "scene/loading/loading_scene.h"
#include "scene/main/main_scene.h"
#include "scene/navigation/scene_fader.h"
#include "scene/navigation/scene_loader.h"
#include "engine/testing/temp_folder.h"

namespace Pebblix::Scene {
namespace {
using LoadingScene::LoadingController;
using LoadingScene::LoadingView;

// Holds the temporary data folder and the running app. The folder outlives the app, so a test can
// start the app twice and have the second run read what the first one stored.
class LaunchFlowTest : public ::testing::Test {
 protected:
  // The folder is redirected before the preferences are reloaded; the other way round they would
  // still hold values from the old location. The scenes are registered before an app asks for one
  // by name.
  void SetUp() override {
    Engine::DataFolder::SetOverride(folder.Path());
    Engine::Preferences::Reload();
    SceneLoader::Reset();
    LoadingScene::RegisterLoadingScenes();
    MainScene::RegisterMainScene();
  }
  // The app goes first, while the scenes and the data folder it uses still exist. The last reload
  // drops this test's preferences from memory.
  void TearDown() override {
    app.reset();
    Engine::SceneRegistry::Clear();
    SceneLoader::Reset();
    Engine::DataFolder::ClearOverride();
    Engine::Preferences::Reload();
  }
  // Ends a running app before making the new one, so a second call acts as a relaunch on the same
  // preferences.
  void StartApp() {
    app.reset();
    Engine::Testing::TestApp::Options options;
    options.width = 320;
    options.height = 180;
    app = std::make_unique<Engine::Testing::TestApp>(options);
    app->LoadScene(LoadingController::kLaunchSceneName);
  }
  // Runs until the main menu is active, recording the launch scene's bar each frame.
  float RunToMenu(std::vector<float>* bar = nullptr) {
    float seconds = 0;
    // The limit of 10 seconds turns a launch that hangs into a failed check instead of an endless
    // loop.
    while (app->ActiveSceneName() != "MainScene" && seconds < 10) {
      if (bar) {
        // Read before the frame runs, so the last entry is the bar as it stood just before the
        // menu took over.
        if (auto* view = app->GetRuntime().FindComponent<LoadingView>()) bar->push_back(view->Progress());
      }
      app->RunFrame();
      seconds += app->FrameDelta();
    }
    return seconds;
  }
  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

// The menu must not come before 2 seconds have passed nor take 3, and the bar must be full by
// then.
TEST_F(LaunchFlowTest, TheLaunchSceneOpensTheMenuAfterItsMinimumWithAFullBar) {
  StartApp();
  std::vector<float> bar;
  float seconds = RunToMenu(&bar);
  EXPECT_EQ(app->ActiveSceneName(), "MainScene");
  EXPECT_GE(seconds, 2.0f);
  EXPECT_LT(seconds, 3.0f);
  ASSERT_FALSE(bar.empty());
  EXPECT_FLOAT_EQ(bar.back(), 1.0f);
  // Once the load has begun the bar never shows less than 0.08.
  auto firstShown = std::find_if(bar.begin(), bar.end(), [](float v) { return v > 0; });
  for (auto it = firstShown; it != bar.end(); ++it) EXPECT_GE(*it, LoadingController::kMinimalBar);
}

TEST_F(LaunchFlowTest, LaunchesAreCountedAndNotificationsAllowedOnlyAtTheFirst) {
  StartApp();
  app->RunFrames(3);
  EXPECT_EQ(Engine::Preferences::GetInt("LaunchCount"), 1);
  EXPECT_EQ(Engine::Preferences::GetInt("IsAllowNotification"), 1);
  // Stands for a user who turns notifications off. The second launch must count itself but leave
  // this 0 alone.
  Engine::Preferences::SetInt("IsAllowNotification", 0);
  StartApp();
  app->RunFrames(3);
  EXPECT_EQ(Engine::Preferences::GetInt("LaunchCount"), 2);
  EXPECT_EQ(Engine::Preferences::GetInt("IsAllowNotification"), 0);
}

// The reminders' manager is made after the launch step that allows notifications, so the very
// first run of the app plans its reminders when it goes to the background.
TEST_F(LaunchFlowTest, TheFirstRunPlansRemindersAtItsFirstPause) {
  auto services = Engine::Platform::DeviceServices::Fakes();
  Engine::Platform::DeviceServices::SetCurrent(services.get());
  StartApp();
  app->RunFrames(3);
  ASSERT_NE(app->GetRuntime().FindComponent<Engagement::PushManager>(), nullptr);
  app->GetRuntime().SetPaused(true);
  auto& notifications = static_cast<Engine::Platform::FakeNotifications&>(*services->notifications);
  EXPECT_EQ(notifications.Scheduled().size(), 60u);
  // The app has to end here and not in TearDown: the fake services are a local variable, gone by
  // the time TearDown runs, and the app must not outlive them.
  app.reset();
  Engine::Platform::DeviceServices::SetCurrent(nullptr);
}

TEST_F(LaunchFlowTest, TheLoadingSceneLeadsToTheWaitingClass) {
  StartApp();
  RunToMenu();
  // The menu asks for a scene through the loading scene; the destination's scene is a stand-in.
  Engine::SceneRegistry::Register({"SettingsScene", [](Engine::Scene&) {}, nullptr});
  SceneLoader::LoadScene(SceneClasses::SettingsController(), true);
  app->RunFrame();
  EXPECT_EQ(app->ActiveSceneName(), "LoadingScene");
  // The destination is kept in the loader while the loading scene is active, which is how that
  // scene knows where to go next.
  EXPECT_EQ(SceneLoader::NextScene(), SceneClasses::SettingsController());
  // The loading scene is not the launch scene: no second launch is counted.
  app->RunUntil([&] { return app->ActiveSceneName() == "SettingsScene"; }, 5);
  EXPECT_EQ(app->ActiveSceneName(), "SettingsScene");
  EXPECT_EQ(Engine::Preferences::GetInt("LaunchCount"), 1);
}

TEST_F(LaunchFlowTest, TheFadeRaisesItsEventOnceAfterItsDurationAndTwoFrames) {
  StartApp();
  RunToMenu();
  app->RunSeconds(1.5f);
  SceneFader* fader = SceneFader::Instance();
  ASSERT_TRUE(fader);
  int raised = 0;
  int frames = 0;
  auto id = SceneFader::OnSceneFadeInEvent().Subscribe([&] { ++raised; });
  fader->GetNode()->SetActive(true);
  fader->Animate(SceneFaderMethod::FadeAlpha);
  // Taken before each frame, so when the loop ends it holds the alpha from before the frame that
  // raised the event. Zero shows that the picture was fully clear by then.
  float alphaBeforeEvent = -1;
  while (raised == 0 && frames < 200) {
    alphaBeforeEvent = fader->image->color.a;
    app->RunFrame();
    ++frames;
  }
  EXPECT_EQ(alphaBeforeEvent, 0.0f);
  // Half a second more, in which a second event would show up in the count.
  app->RunFrames(30);
  // The event is static and outlives this test, while the handler writes to a local counter, so it
  // must be removed before the test returns.
  SceneFader::OnSceneFadeInEvent().Unsubscribe(id);
  EXPECT_EQ(raised, 1);
  // 0.8 s at 60 frames a second is 48 frames of fading; then the clear frame and the event frame.
  // Float steps of 1/48 may land just short of 1, which costs one more frame.
  EXPECT_GE(frames, 48 + 1);
  EXPECT_LE(frames, 48 + 3);
  EXPECT_FALSE(fader->GetNode()->ActiveSelf());
}

// The first request has to win. The second names another scene and asks for the loading scene, so
// a late overwrite would show in the destination.
TEST_F(LaunchFlowTest, ASecondLoadWhileTheSnapshotIsPendingIsIgnored) {
  StartApp();
  RunToMenu();
  app->RunSeconds(1.5f);
  Engine::SceneRegistry::Register({"SettingsScene", [](Engine::Scene&) {}, nullptr});
  auto* menu = app->GetRuntime().FindComponent<SceneControllerBase>();
  ASSERT_TRUE(menu);
  menu->LoadScene(SceneClasses::SettingsController());
  menu->LoadScene(SceneClasses::TestController(), true);
  EXPECT_EQ(menu->NextScene, SceneClasses::SettingsController());
  app->RunUntil([&] { return app->ActiveSceneName() == "SettingsScene"; }, 2);
  EXPECT_EQ(app->ActiveSceneName(), "SettingsScene");
}

TEST_F(LaunchFlowTest, AnAbsentClassIsAnErrorAndTheControllerStaysIdle) {
  StartApp();
  RunToMenu();
  auto* menu = app->GetRuntime().FindComponent<SceneControllerBase>();
  ASSERT_TRUE(menu);
  Engine::LogCapture log;
  // A refused request must also leave the controller out of its fading state, or it would go on
  // treating a load as under way.
  menu->LoadScene(nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "nextScene == null"));
  EXPECT_FALSE(menu->fadingOut);
}

// By now the launch scene has been replaced by the menu, so finding both nodes shows that they
// survive a scene change.
TEST_F(LaunchFlowTest, SingletonsLiveUnderThePersistentRootAcrossLoads) {
  StartApp();
  RunToMenu();
  Engine::Node* brindle = app->GetRuntime().Scenes().PersistentScene()->FindRoot("Brindle");
  ASSERT_TRUE(brindle);
  EXPECT_TRUE(brindle->Find("SceneFader"));
  EXPECT_TRUE(brindle->Find("ModelManager"));
}

}  // namespace
}  // namespace Pebblix::Scene
