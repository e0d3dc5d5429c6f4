/*
 * Connects the dots, the drawing and the help hand to the progress of the level. Each correct tap
 * stops the help and advances the model's Step, the value Item reads when a level loads to know
 * how many dots are already joined. When Item reports that its drawing is over, the controller
 * either returns to the menu or runs CompleteStepC, which ends by reloading the scene. Help works
 * through animation events: they arrive by name in InvokeOperation and switch the target that
 * OnUpdate eases the hand towards.
 */
#include "minigames/join_the_dots/join_the_dots_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/operation_table.h"
#include "minigames/base/progress.h"
#include "minigames/drawings/drawing_finale.h"
#include "minigames/drawings/drawing_set.h"
#include "minigames/join_the_dots/item.h"
#include "minigames/join_the_dots/join_the_dots_clips.h"
#include "minigames/join_the_dots/point.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::JoinTheDots::Item;
using Minigames::JoinTheDots::Point;
namespace Help = Minigames::Help;
namespace Events = Minigames::JoinTheDots::Clips::Events;

const SceneClass* JoinTheDotsController::ControllerClass() const {
  // The lookup runs once, on the first call, and its result is kept for all instances.
  static const SceneClass* type = SceneClasses::Find("JoinTheDotsController");
  return type;
}

void JoinTheDotsController::OnCreate() {
  MinigameController<JoinTheDotsView>::OnCreate();
  JoinTheDotsView* view = View();
  // Taken before OnUpdate first moves the hand, since this is the place it returns to after each
  // help.
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) handOriginalPos = hand->Transform().Position();
  HelpAnimatorInUse = helpAnimator;
  Point::OnActivePointClickEvent.Subscribe(this, [this](Point*) { OnActivePointClick(); });
  Point::OnLastPointSuccessfullyPressedEvent.Subscribe(this, [this](Point*) {
    // Set once the last dot is pressed, when no dot is left for the hand to point at.
    if (Engine::Animator* help = HelpAnimator()) help->SetBool(Help::kLockedBool, true);
  });
  Item::OnItemWasDisappearedEvent.Subscribe(this, [this] {
    // A broken drawing may report at once; one move per scene is all there is.
    if (moving) return;
    moving = true;
    if (Item::BrokenDrawingsInARow() >= Minigames::Drawings::Count()) {
      Engine::Log::Warning("JoinTheDotsController: no drawing has dots to join; back to the menu");
      // The count outlives the scene, so it is cleared on the way out; otherwise the next visit
      // would begin at the limit and a single broken drawing would send the child back to the
      // menu.
      Item::ForgetBrokenDrawings();
      OnBackToMainMenuButtonClick();
      return;
    }
    StartRoutine(CompleteStepC());
  });
}

void JoinTheDotsController::OnReleaseResource() {
  Point::OnActivePointClickEvent.Unsubscribe(this);
  Point::OnLastPointSuccessfullyPressedEvent.Unsubscribe(this);
  Item::OnItemWasDisappearedEvent.Unsubscribe(this);
  MinigameController<JoinTheDotsView>::OnReleaseResource();
}

void JoinTheDotsController::OnActivePointClick() {
  Help::Stop(HelpAnimator());
  JoinTheDotsView* view = View();
  if (auto model = view ? view->Model() : nullptr) model->Step = std::min(model->Step + 1, model->Level + 1);
}

void JoinTheDotsController::OnUpdate() {
  JoinTheDotsView* view = View();
  Engine::Image* hand = view ? view->HandImage.Get() : nullptr;
  if (!hand) return;
  // The target is chosen anew on each update, so clearing the flag is enough to send the hand
  // home.
  Help::EaseHand(hand, helpHandIsActive ? activePointPos : handOriginalPos, kHandRate);
}

void JoinTheDotsController::OnHelpButtonClick() { Help::TryStart(HelpAnimator(), !helpHandIsActive); }

// Takes the first dot in the Active state. If there is none, the flag stays as it was and an idle
// hand remains at home.
void JoinTheDotsController::OnHelpAnimationStarted() {
  for (Point* point : GetNode()->GetComponentsInChildren<Point>()) {
    if (point->CurrentState() != Point::State::Active) continue;
    // In the world, where the hand eases: the dots lie in the drawing's own frame.
    activePointPos = point->Transform().Position();
    helpHandIsActive = true;
    return;
  }
}

void JoinTheDotsController::OnHelpAnimationStoped() { helpHandIsActive = false; }

const Minigames::OperationTable<JoinTheDotsController>& JoinTheDotsController::Operations() {
  static const Minigames::OperationTable<JoinTheDotsController> table{
      {Events::kHelpStarted, &JoinTheDotsController::OnHelpAnimationStarted},
      {Events::kHelpStopped, &JoinTheDotsController::OnHelpAnimationStoped},
      {"OnBackToMainMenuButtonClick", &JoinTheDotsController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool JoinTheDotsController::InvokeOperation(const std::string& name) {
  // The game's own table is asked first; only a name it does not handle goes on to the base class.
  return Operations().Invoke(*this, name) || MinigameController<JoinTheDotsView>::InvokeOperation(name);
}

Engine::Routine JoinTheDotsController::CompleteStepC() {
  JoinTheDotsView* view = View();
  // A missing view counts as an unfinished level, so the short delay and the reload still follow.
  const bool levelDone = view && view->NextLevel();
  if (!levelDone) {
    co_await Engine::WaitForSeconds(kNextDrawingDelay);
  } else {
    co_await LevelCompleteC();
  }
  // Both branches end here. Nothing in this routine clears moving, so another report from Item
  // before the reload cannot start a second move.
  Minigames::Progress::ReloadOwnScene(*this);
}

Engine::Routine JoinTheDotsController::LevelCompleteC() {
  JoinTheDotsView* view = View();
  // Waits for the whole farewell, so the scene is not reloaded while it is still playing.
  co_await Minigames::Drawings::LevelCompleteC(view ? view->FinalItemContainer.Get() : nullptr, levelAnimator.Get(),
                                            completeClip, kBeforeRain);
}

}  // namespace Pebblix::Scene::MinigameScene
