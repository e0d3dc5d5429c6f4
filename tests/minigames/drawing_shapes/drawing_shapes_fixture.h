// Drawing Shapes in the whole app (GameTest): the saved road and car progress, finders for the
// shown layout's car and marks, and a finger that leads the car along its road.
#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/node.h"
#include "engine/curves/curve.h"
#include "engine/render/camera.h"
#include "minigames/drawing_shapes/car.h"
#include "minigames/drawing_shapes/drawing_shapes_controller.h"
#include "minigames/drawing_shapes/mark.h"
#include "minigames/drawing_shapes/star.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::DrawingShapes::Testing {

using Scene::MinigameScene::DrawingShapresController;
using Scene::MinigameScene::DrawingShapresView;

constexpr const char* kScene = "DrawingShapesScene";

class DrawingShapesTest : public Minigames::Testing::GameTest {
 protected:
  DrawingShapesTest() : GameTest(kScene, "DrawingShapresController") {}

  void SetProgress(int step, std::optional<std::vector<float>> values) {
    auto model = Model();
    model->Step = step;
    model->ProgressValues = std::move(values);
    model->HasProgress = true;
  }
  void OpenGame() {
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
    ASSERT_TRUE(TheCar());
  }

  DrawingShapresController* Controller() const { return Find<DrawingShapresController>(); }
  DrawingShapresView* View() const { return Controller() ? Controller()->View() : nullptr; }
  Engine::Node* Layout() const { return View() ? View()->StepTransform() : nullptr; }
  Car* TheCar() const { return Layout() ? Layout()->GetComponentInChildren<Car>() : nullptr; }
  std::vector<Mark*> Marks() const { return Layout() ? Layout()->GetComponentsInChildren<Mark>(true) : std::vector<Mark*>{}; }
  int ShownStars() const {
    int n = 0;
    for (Star* star : Layout()->GetComponentsInChildren<Star>(true)) n += star->Enabled() ? 1 : 0;
    return n;
  }
  int ActiveLayouts() const {
    int n = 0;
    for (int i = 0; i < View()->steps->ChildCount(); ++i) n += View()->steps->Child(i)->ActiveSelf() ? 1 : 0;
    return n;
  }
  Engine::Vec2 ScreenAt(float progress) const {
    return Engine::Camera::Main()->WorldToScreenPoint(TheCar()->spline->PositionAt(progress));
  }

  // A finger presses on the car and leads it along its road to `to`, at a pace it can follow
  // (two units a frame), then waits for it to catch up and lets go unless told to hold on.
  void LeadCar(float to, bool release = true, int finger = 0) {
    Car* car = TheCar();
    const float step = 2.0f / car->spline->Length();
    float p = car->Progress;
    Events()->InjectPointerDown(finger, ScreenAt(p));
    app->RunFrame();
    while (p < to) {
      p = std::min(p + step, to);
      Events()->InjectPointerMove(finger, ScreenAt(p));
      app->RunFrame();
    }
    app->RunFrames(20);
    if (release) Release(finger, ScreenAt(p));
  }
  void Release(int finger, Engine::Vec2 at) {
    Events()->InjectPointerUp(finger, at);
    app->RunFrame();
  }
  // The car writes its progress every frame: a new save is set only once the game is left.
  void BackToMenu() {
    Controller()->OnBackToMainMenuButtonClick();
    ASSERT_TRUE(RunUntilScene("MainScene", 6));
  }
  bool RunUntilDrivenIn() {
    return app->RunUntil([&] { return !TheCar()->waitingForAppear; }, 3);
  }
};

}  // namespace Pebblix::Minigames::DrawingShapes::Testing
