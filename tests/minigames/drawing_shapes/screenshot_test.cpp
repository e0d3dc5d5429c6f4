// Frames of the game as drawn: a new road, a road half driven with its stars, the jelly bear.
// PEBBLIX_SCREENSHOTS names a folder to keep them in for a person to look at.
#include "drawing_shapes_fixture.h"

#include "engine/testing/screenshot.h"

namespace Pebblix::Minigames::DrawingShapes::Testing {
namespace {

class DrawingShapesScreenshotTest : public DrawingShapesTest {
 protected:
  Engine::Testing::TestApp::Options AppOptions() const override {
    Engine::Testing::TestApp::Options options = DrawingShapesTest::AppOptions();
    options.width = 1280;
    options.height = 720;
    return options;
  }
  bool Shot(const std::string& name) { return Engine::Testing::SaveScreenshot(*app, folder.Path(), name, 97) > 50; }
};

TEST_F(DrawingShapesScreenshotTest, RoadsAndTheJellyBearAreDrawn) {
  SetProgress(4, std::vector<float>{0.55f});
  OpenDirectly(1.5f);
  ASSERT_TRUE(Controller());
  EXPECT_TRUE(Shot("star-road"));
  Car::OnLevelCompleted.Raise();
  app->RunSeconds(3.5f);
  EXPECT_TRUE(Shot("jelly"));
}

}  // namespace
}  // namespace Pebblix::Minigames::DrawingShapes::Testing
