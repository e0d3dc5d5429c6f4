// DrawingShapresController: runs the game — the help hand that points at the car (its animation
// runs by itself while not locked), the road pointer's node, and the end of a road: the jelly bear
// reward, then the next road in a fresh scene. The help animator sits on the controller's node, so
// that its events reach the controller.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/drawing_shapes/drawing_shapes_view.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::DrawingShapes {
class JellyAnimation;
class RoadPointer;
}  // namespace Pebblix::Minigames::DrawingShapes

namespace Pebblix::Scene::MinigameScene {

class DrawingShapresController : public MinigameController<DrawingShapresView> {
 public:
  static constexpr float kHandRate = 3;
  static constexpr float kCompleteDelay = 1;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  Engine::Ref<Minigames::DrawingShapes::JellyAnimation> jellyAnimation;
  Engine::Ref<Engine::Node> blockGO;
  Engine::Ref<Minigames::DrawingShapes::RoadPointer> Pointer;

  // World positions: the hand and the car have different parents.
  Engine::Vec2 carPos;
  Engine::Vec2 handOriginalPos;
  bool helpHandIsActive = false;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return HelpAnimatorInUse.Get(); }

  void OnHelpAnimationStarted();
  void OnHelpAnimationStoped();
  static const Minigames::OperationTable<DrawingShapresController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  void OnLevelLoaded(Common::Model::MinigameModel& model);
  void OnLevelCompleted();
  Engine::Routine CompleteStepC();

  Engine::Ref<Engine::Animator> HelpAnimatorInUse;
};

}  // namespace Pebblix::Scene::MinigameScene
