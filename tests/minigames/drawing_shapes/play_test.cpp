// Playing through the car: the drive-in, leading it along the road, the marks and stars, the end
// of a road and the next one, leaving and coming back.
#include "drawing_shapes_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "minigames/drawing_shapes/jelly_animation.h"
#include "minigames/drawing_shapes/road_pointer.h"

namespace Pebblix::Minigames::DrawingShapes::Testing {
namespace {

TEST_F(DrawingShapesTest, ANewRoadDrivesInThenTheCarFollowsTheFingerAndFillsTheMarks) {
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  Car* car = TheCar();
  EXPECT_TRUE(Model()->HasProgress);
  EXPECT_EQ(Model()->Step, 0);
  EXPECT_EQ(ActiveLayouts(), 1);
  ASSERT_TRUE(RunUntilDrivenIn());
  // 0.1 of the road at 0.3 a second: about a third of a second, ending exactly at 0.1.
  EXPECT_FLOAT_EQ(car->Progress, 0.1f);
  app->RunFrame();
  ASSERT_TRUE(Model()->ProgressValues);
  EXPECT_EQ(*Model()->ProgressValues, std::vector<float>{0.1f});
  const auto heard = Played();
  EXPECT_TRUE(Contains(heard, "engine-moving"));
  EXPECT_TRUE(Contains(heard, "engine-idle"));
  // A whole number of star steps: 0.10, 0.11, … 0.99 on every road.
  EXPECT_EQ(static_cast<int>(car->stars.size()), 90);
  EXPECT_EQ(ShownStars(), 0);

  const std::vector<Mark*> marks = Marks();
  ASSERT_GE(marks.size(), 3u);
  EXPECT_EQ(marks[0]->currentState, Mark::State::Active);
  EXPECT_EQ(marks[1]->currentState, Mark::State::Empty);
  LeadCar(marks[0]->Progress + 0.02f);
  EXPECT_GT(car->Progress, marks[0]->Progress - Mark::kReachAhead);
  EXPECT_EQ(marks[0]->currentState, Mark::State::Full);
  EXPECT_EQ(marks[1]->currentState, Mark::State::Active);
  const auto driving = Played();
  EXPECT_TRUE(Contains(driving, "engine-moving"));
  EXPECT_TRUE(Contains(driving, "pop"));
  EXPECT_FLOAT_EQ((*Model()->ProgressValues)[0], car->Progress);
  int below = 0;
  for (const auto& star : car->stars) below += star->Progress < car->Progress ? 1 : 0;
  EXPECT_EQ(ShownStars(), below);
  EXPECT_GT(below, 0);
}

TEST_F(DrawingShapesTest, ADragBeforeTheDriveInEndsOrAwayFromTheRoadLeavesTheCar) {
  OpenDirectly(0.05f);
  Car* car = TheCar();
  ASSERT_TRUE(car);
  ASSERT_TRUE(car->waitingForAppear);
  // While it drives in, the car takes no finger.
  app->Drag(ScreenAt(car->Progress), ScreenAt(0.3f), 0.2f);
  ASSERT_TRUE(RunUntilDrivenIn());
  EXPECT_FLOAT_EQ(car->Progress, 0.1f);
  ASSERT_NO_FATAL_FAILURE(BackToMenu());
  SetProgress(0, std::vector<float>{0.5f});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  car = TheCar();
  struct Case {
    const char* what;
    float along;     // where on the road the finger goes
    Engine::Vec2 off;  // and this far beside it, in units
  };
  const Case cases[] = {{"backward along the road", 0.4f, {0, 0}}, {"60 units beside the road", 0.52f, {0, 60}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Engine::Vec2 to = Engine::Camera::Main()->WorldToScreenPoint(car->spline->PositionAt(c.along) + c.off);
    // Pressed on the car, the finger jumps there and stays a while.
    Events()->InjectPointerDown(0, ScreenAt(car->Progress));
    app->RunFrame();
    for (int i = 0; i < 30; ++i) {
      Events()->InjectPointerMove(0, to);
      app->RunFrame();
    }
    Release(0, to);
    EXPECT_FLOAT_EQ(car->Progress, 0.5f);
  }
}

TEST_F(DrawingShapesTest, TheRoadEndsWhenTheCarIsLetGoAndTheNextRoadStartsFresh) {
  SetProgress(0, std::vector<float>{0.9f});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  const float last = Marks().back()->Progress;
  LeadCar(1.0f, /*release=*/false);
  EXPECT_TRUE(TheCar()->AllMarked);
  app->RunSeconds(2);
  // Held at the end: nothing yet.
  EXPECT_EQ(Model()->Step, 0);
  EXPECT_FALSE(Controller()->jellyAnimation->GetNode()->ActiveSelf());
  EXPECT_GT(TheCar()->Progress, last);
  Played();
  Release(0, ScreenAt(1.0f));
  app->RunSeconds(1.3f);
  EXPECT_TRUE(Controller()->blockGO->ActiveSelf());
  EXPECT_TRUE(Controller()->jellyAnimation->GetNode()->ActiveSelf());
  EXPECT_EQ(Model()->Step, 1);
  EXPECT_TRUE(Model()->NextState);
  EXPECT_TRUE(Model()->ProgressValues->empty());
  // The bear lands on its floor.
  app->RunSeconds(2.5f);
  const auto heard = Played();
  EXPECT_TRUE(Contains(heard, "drop"));
  EXPECT_TRUE(Contains(heard, "boing"));
  // Ten seconds of bear, the fade, and the same scene again on the next road.
  Engine::Node* oldRoot = Controller()->GetNode();
  ASSERT_TRUE(app->RunUntil([&] { return Controller() && Controller()->GetNode() != oldRoot && TheCar(); }, 14));
  app->RunFrames(2);
  EXPECT_EQ(Model()->Step, 1);
  EXPECT_FALSE(Model()->NextState);
  EXPECT_TRUE(TheCar()->waitingForAppear);
  EXPECT_EQ(Layout()->Name(), "Step1");
  ASSERT_TRUE(RunUntilDrivenIn());
  EXPECT_FLOAT_EQ(TheCar()->Progress, 0.1f);
}

TEST_F(DrawingShapesTest, AChildWhoLeftFindsTheCarWhereItWasWithTheMarksBehindItFullAndSilent) {
  SetProgress(3, std::vector<float>{0.6f});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  Car* car = TheCar();
  EXPECT_FALSE(car->waitingForAppear);
  EXPECT_FLOAT_EQ(car->Progress, 0.6f);
  EXPECT_EQ(Layout()->Name(), "Step3");
  for (Mark* mark : Marks()) {
    EXPECT_EQ(mark->currentState == Mark::State::Full, mark->Progress < 0.65f) << mark->Progress;
  }
  EXPECT_FALSE(Contains(Played(), "pop"));
  EXPECT_GT(ShownStars(), 40);
  // The pointer runs on this road: only the shown layout's car was ever created.
  EXPECT_EQ(Controller()->Pointer->currentSpline.Get(), car->spline.Get());

  LeadCar(0.7f);
  const float left = car->Progress;
  ASSERT_NO_FATAL_FAILURE(BackToMenu());
  Restart();
  EXPECT_EQ(Model()->Step, 3);
  ASSERT_TRUE(Model()->ProgressValues);
  EXPECT_NEAR((*Model()->ProgressValues)[0], left, 1e-4f);
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  EXPECT_NEAR(TheCar()->Progress, left, 1e-4f);
}

TEST_F(DrawingShapesTest, MarksAreEmptyThenActiveThenFullAsTheCarComes) {
  SetProgress(0, std::vector<float>{0.1f});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  // The circle's marks stand at 0.25 and 0.5 first.
  const std::vector<Mark*> marks = Marks();
  ASSERT_FLOAT_EQ(marks[0]->Progress, 0.25f);
  ASSERT_FLOAT_EQ(marks[1]->Progress, 0.5f);
  struct Case {
    float car;
    Mark::State second;
  };
  const Case cases[] = {{0.15f, Mark::State::Empty}, {0.19f, Mark::State::Empty}, {0.21f, Mark::State::Active},
                        {0.44f, Mark::State::Active}, {0.46f, Mark::State::Full}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    TheCar()->Progress = c.car;
    app->RunFrames(2);
    EXPECT_EQ(marks[1]->currentState, c.second);
    EXPECT_EQ(marks[1]->animator->GetInteger(Mark::kStateInteger), static_cast<int>(c.second));
  }
}

TEST_F(DrawingShapesTest, TheCarFacesAlongTheRoadAndStaysUprightRightToLeft) {
  // The circle runs anticlockwise from its top: right to left over the top, left to right below.
  struct Case {
    float progress;
    bool mirrored;
  };
  const Case cases[] = {{0.15f, true}, {0.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    SetProgress(0, std::vector<float>{c.progress});
    ASSERT_NO_FATAL_FAILURE(OpenGame());
    Car* car = TheCar();
    app->RunFrame();
    const Engine::Vec2 travel = car->spline->PositionAt(c.progress + 0.01f) - car->spline->PositionAt(c.progress);
    const float rad = car->Transform().Rotation() / 57.29578f;
    EXPECT_GT(std::cos(rad) * travel.x + std::sin(rad) * travel.y, 0.9f * travel.Length());
    EXPECT_EQ(car->Transform().LocalScale().y < 0, c.mirrored);
    ASSERT_NO_FATAL_FAILURE(BackToMenu());
  }
}

TEST_F(DrawingShapesTest, ThePointerRunsFromTheCarToTheNextMarkAndHidesWhileTheCarIsHeld) {
  SetProgress(0, std::vector<float>{0.1f});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  RoadPointer* pointer = Controller()->Pointer.Get();
  ASSERT_TRUE(pointer->GetNode()->ActiveSelf());
  app->RunSeconds(1.5f);
  EXPECT_FLOAT_EQ(pointer->fromProgress, 0.1f);
  EXPECT_FLOAT_EQ(pointer->toProgress, Marks()[0]->Progress);
  EXPECT_GT(pointer->progress, 0.1f);
  Events()->InjectPointerDown(0, ScreenAt(0.1f));
  app->RunFrame();
  EXPECT_FALSE(pointer->GetNode()->ActiveSelf());
  Release(0, ScreenAt(0.1f));
  EXPECT_TRUE(pointer->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace Pebblix::Minigames::DrawingShapes::Testing
