// Frames of the game as drawn: a spread of levels 1, 4 and 8, a found pair and the turning page.
// PEBBLIX_SCREENSHOTS names a folder to keep them in for a person to look at.
#include "spot_the_difference_fixture.h"

#include "engine/testing/screenshot.h"

namespace Pebblix::Minigames::SpotTheDifference::Testing {
namespace {

class ScreenshotTest : public SpotTheDifferenceTest {
 protected:
  Engine::Testing::TestApp::Options AppOptions() const override {
    Engine::Testing::TestApp::Options options = SpotTheDifferenceTest::AppOptions();
    options.width = 1280;
    options.height = 720;
    return options;
  }
  // Straight into the game, without the loading scene: only the pictures matter here.
  void OpenAt(const Progress& progress) {
    SetProgress(progress);
    OpenDirectly();
    ASSERT_TRUE(Controller());
  }
  // Saves the last frame; true when it holds a picture rather than one flat colour.
  bool Shot(const std::string& name) { return Engine::Testing::SaveScreenshot(*app, folder.Path(), name, 97) > 50; }
};

TEST_F(ScreenshotTest, SpreadsOfThreeLevelsAreDrawn) {
  struct Case {
    Progress progress;
    const char* name;
  };
  const Case cases[] = {{{1, 0, {}}, "level1"}, {{4, 2, {}}, "level4"}, {{8, 6, {}}, "level8"}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(c.progress));
    EXPECT_TRUE(Shot(c.name)) << c.name;
  }
}

TEST_F(ScreenshotTest, AFoundPairAndTheTurningPageAreDrawn) {
  ASSERT_NO_FATAL_FAILURE(OpenAt(Progress{2, 1, {}}));
  FindPair(0);
  app->RunSeconds(0.6f);
  EXPECT_TRUE(Shot("found"));
  FindPair(1);
  // The turn starts 1.5 s after the last find; a quarter of it shows the old right page folding.
  app->RunSeconds(1.5f + 0.25f);
  EXPECT_TRUE(Shot("turn-front"));
  app->RunSeconds(0.4f);
  EXPECT_TRUE(Shot("turn-back"));
}

}  // namespace
}  // namespace Pebblix::Minigames::SpotTheDifference::Testing
