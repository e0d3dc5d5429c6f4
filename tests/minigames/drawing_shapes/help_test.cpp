// The help hand: it shows by itself after a quiet while, goes to the car, and a finger on the car
// sends it home and holds it back until the finger lets go.
#include "drawing_shapes_fixture.h"

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "minigames/base/help_hand.h"
#include "minigames/drawing_shapes/drawing_shapes_clips.h"

namespace Pebblix::Minigames::DrawingShapes::Testing {
namespace {

TEST_F(DrawingShapesTest, TheHandPointsAtTheCarByItselfAndGivesWayToAFinger) {
  SetProgress(0, std::vector<float>{0.3f});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  DrawingShapresController* controller = Controller();
  Engine::Image* hand = View()->HandImage.Get();
  const Engine::Vec2 car = TheCar()->Transform().Position();
  EXPECT_FALSE(controller->HelpAnimator()->GetBool(Help::kLockedBool));
  EXPECT_FALSE(controller->helpHandIsActive);
  const float restDistance = Engine::Vec2::Distance(hand->Transform().Position(), car);

  ASSERT_TRUE(app->RunUntil([&] { return controller->helpHandIsActive; }, Clips::kHelpWaitSeconds + 1));
  EXPECT_EQ(controller->carPos, car);
  app->RunSeconds(1.2f);
  EXPECT_LT(Engine::Vec2::Distance(hand->Transform().Position(), car), restDistance * 0.2f);
  EXPECT_GT(hand->color.a, 0.5f);

  Events()->InjectPointerDown(0, ScreenAt(TheCar()->Progress));
  app->RunFrames(3);
  EXPECT_TRUE(controller->HelpAnimator()->GetBool(Help::kLockedBool));
  EXPECT_FALSE(controller->helpHandIsActive);
  // Held, the car keeps the help back past its quiet while.
  app->RunSeconds(Clips::kHelpWaitSeconds + 1);
  EXPECT_FALSE(controller->helpHandIsActive);
  Release(0, ScreenAt(TheCar()->Progress));
  EXPECT_FALSE(controller->HelpAnimator()->GetBool(Help::kLockedBool));
}

}  // namespace
}  // namespace Pebblix::Minigames::DrawingShapes::Testing
