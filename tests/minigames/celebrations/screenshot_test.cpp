// Frames of the celebrations as drawn in their developer scene: a burst, the rain and a puff.
// PEBBLIX_SCREENSHOTS names a folder to keep them in for a person to look at.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/input/event_system.h"
#include "engine/testing/screenshot.h"
#include "engine/testing/temp_folder.h"
#include "engine/testing/test_app.h"
#include "minigames/celebrations/celebrations_demo_scene.h"
#include "minigames/celebrations/falling_down_animation.h"

namespace Pebblix::Minigames::Testing {
namespace {

class CelebrationsScreenshotTest : public ::testing::Test {
 protected:
  CelebrationsScreenshotTest() {
    Engine::SceneRegistry::Clear();
    RegisterCelebrationsDemoScene();
    Engine::Testing::TestApp::Options options;
    options.width = 960;
    options.height = 540;
    options.audio = true;
    app = std::make_unique<Engine::Testing::TestApp>(options);
    app->LoadScene(kCelebrationsDemoScene);
  }
  ~CelebrationsScreenshotTest() override {
    app.reset();
    Engine::SceneRegistry::Clear();
  }

  // Saves the last frame; returns the colours of a fine sample of it.
  std::size_t Shot(const std::string& name) { return Engine::Testing::SaveScreenshot(*app, folder.Path(), name, 7); }

  std::vector<FallingDownAnimation*> Falling() const {
    Engine::Node* rain = app->FindNode("Canvas/Rain");
    std::vector<FallingDownAnimation*> active;
    if (!rain) return active;
    for (auto* picture : rain->GetComponentsInChildren<FallingDownAnimation>()) active.push_back(picture);
    return active;
  }

  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

TEST_F(CelebrationsScreenshotTest, ABurstTheRainAndAPuffAreDrawn) {
  app->RunSeconds(0.2f);
  EXPECT_LT(Shot("celebrations-before"), 5u);  // the plain evening sky

  app->RunSeconds(1.1f);
  EXPECT_GT(Shot("celebrations-burst"), 40u);

  ASSERT_TRUE(app->RunUntil([&] { return Falling().size() >= 12; }, 8));
  app->RunSeconds(0.5f);
  EXPECT_GT(Shot("celebrations-rain"), 100u);

  std::vector<FallingDownAnimation*> falling = Falling();
  ASSERT_FALSE(falling.empty());
  // The picture nearest the middle of the screen, so that its puff is seen whole.
  Engine::Vec2 middle{480, 270};
  Engine::Vec2 at = app->ScreenCenter(falling.front()->GetNode());
  for (auto* picture : falling) {
    Engine::Vec2 centre = app->ScreenCenter(picture->GetNode());
    if ((centre - middle).Length() < (at - middle).Length()) at = centre;
  }
  app->Events()->InjectPointerDown(0, at);
  app->RunSeconds(0.12f);
  app->Events()->InjectPointerUp(0, at);
  EXPECT_LT(Falling().size(), falling.size());
  EXPECT_TRUE(app->FindNode("Canvas/Rain/magic-poof"));
  EXPECT_GT(Shot("celebrations-puff"), 100u);
}

}  // namespace
}  // namespace Pebblix::Minigames::Testing
