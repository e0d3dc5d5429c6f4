/*
 * Ties the help hand, the road pointer and the end of a road to two static events. Both helpers
 * stay off from creation until a level has loaded, run while the child plays, and go off again
 * when the car reports the road complete. A routine then advances the step, plays the reward and
 * reloads the scene. The hand's movement is split: animation events flip a flag, and the frame
 * update eases the hand to the matching target.
 */
#include "minigames/drawing_shapes/drawing_shapes_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/progress.h"
#include "minigames/drawing_shapes/car.h"
#include "minigames/drawing_shapes/drawing_shapes_clips.h"
#include "minigames/drawing_shapes/jelly_animation.h"
#include "minigames/drawing_shapes/road_pointer.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

namespace Help = Minigames::Help;
using Minigames::DrawingShapes::Car;

const SceneClass* DrawingShapresController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("DrawingShapresController");
  return type;
}

void DrawingShapresController::OnCreate() {
  MinigameController<DrawingShapresView>::OnCreate();
  HelpAnimatorInUse = helpAnimator;
  // While locked, the help animation can't leave its wait state, so no hand appears before the
  // level is there.
  if (Engine::Animator* help = HelpAnimator()) help->SetBool(Help::kLockedBool, true);
  if (Pointer) Pointer->GetNode()->SetActive(false);
  DrawingShapresView::OnLevelLoadedEvent.Subscribe(this, [this](Common::Model::MinigameModel& m) { OnLevelLoaded(m); });
  Car::OnLevelCompleted.Subscribe(this, [this] { OnLevelCompleted(); });
}

void DrawingShapresController::OnStart() {
  DrawingShapresView* view = View();
  // Read before the level loads: the layout is settled by the first frame.
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) handOriginalPos = hand->Transform().Position();
  MinigameController<DrawingShapresView>::OnStart();
  // Cleared only after the base start: Car::OnLevelLoaded reads this flag to decide whether the
  // saved position is dropped.
  if (auto model = GameModel()) model->NextState = false;
}

void DrawingShapresController::OnReleaseResource() {
  // Both events are static and their handlers capture this controller, so they must be removed
  // before it goes.
  DrawingShapresView::OnLevelLoadedEvent.Unsubscribe(this);
  Car::OnLevelCompleted.Unsubscribe(this);
  MinigameController<DrawingShapresView>::OnReleaseResource();
}

void DrawingShapresController::OnLevelLoaded(Common::Model::MinigameModel&) {
  if (Engine::Animator* help = HelpAnimator()) {
    help->SetTrigger(Help::kStopTrigger);
    help->SetBool(Help::kLockedBool, false);
  }
  if (Pointer) Pointer->GetNode()->SetActive(true);
}

void DrawingShapresController::OnLevelCompleted() {
  if (Engine::Animator* help = HelpAnimator()) help->SetBool(Help::kLockedBool, true);
  if (Pointer) Pointer->GetNode()->SetActive(false);
  StartRoutine(CompleteStepC());
}

Engine::Routine DrawingShapresController::CompleteStepC() {
  co_await Engine::WaitForSeconds{kCompleteDelay};
  if (blockGO) blockGO->SetActive(true);
  // Called before the reward is awaited, so leaving during the animation doesn't lose the step.
  // Without a jelly animation the routine goes straight on to the reload.
  if (DrawingShapresView* view = View()) view->NextStep();
  if (Minigames::DrawingShapes::JellyAnimation* jelly = jellyAnimation.Get()) co_await jelly->AnimateC();
  if (blockGO) {
    if (auto* image = blockGO->GetComponent<Engine::Image>()) image->color = Engine::Color(0, 0, 0, 1);
  }
  Minigames::Progress::ReloadOwnScene(*this);
}

void DrawingShapresController::OnUpdate() {
  DrawingShapresView* view = View();
  Engine::Image* hand = view ? view->HandImage.Get() : nullptr;
  if (!hand) return;
  // The target is chosen anew each frame, so clearing the flag midway turns the hand back from
  // wherever it is.
  Help::EaseHand(hand, helpHandIsActive ? carPos : handOriginalPos, kHandRate);
}

void DrawingShapresController::OnHelpAnimationStarted() {
  DrawingShapresView* view = View();
  Engine::Node* car = view ? view->CarTransform.Get() : nullptr;
  if (!car) return;
  // Taken once per showing: the hand heads for where the car stood at the start and doesn't track
  // it. Without a car the flag stays unset and no trip begins.
  carPos = car->Transform().Position();
  helpHandIsActive = true;
}

// The help clip calls this at 2.6 seconds and the stopped clip at its start, so it may run when
// the hand is already on its way home.
void DrawingShapresController::OnHelpAnimationStoped() { helpHandIsActive = false; }

const Minigames::OperationTable<DrawingShapresController>& DrawingShapresController::Operations() {
  namespace Events = Minigames::DrawingShapes::Clips::Events;
  static const Minigames::OperationTable<DrawingShapresController> table{
      {Events::kHelpStarted, &DrawingShapresController::OnHelpAnimationStarted},
      {Events::kHelpStopped, &DrawingShapresController::OnHelpAnimationStoped},
      {"OnBackToMainMenuButtonClick", &DrawingShapresController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool DrawingShapresController::InvokeOperation(const std::string& name) {
  // The game's own operations are tried first; the base controller gets the names they don't
  // cover.
  return Operations().Invoke(*this, name) || MinigameController<DrawingShapresView>::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
