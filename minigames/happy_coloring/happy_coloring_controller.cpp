/*
 * Steers a colouring scene from the choice of a palette to the next drawing. A choice locks the
 * toggles, commits the index, recolours the pencils and unlocks once they have all reported back.
 * When an item reports that it has gone, the step routine moves the level on, waits or plays the
 * finale, and reloads the scene; retry resets and reloads at once. The moving flag lets only one
 * of these two start a move.
 */
#include "minigames/happy_coloring/happy_coloring_controller.h"

#include <algorithm>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/widgets/toggle.h"
#include "minigames/base/operation_table.h"
#include "minigames/base/progress.h"
#include "minigames/drawings/drawing_finale.h"
#include "minigames/drawings/drawing_set.h"
#include "minigames/happy_coloring/item.h"
#include "minigames/happy_coloring/pencil.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::HappyColoring::Item;
using Minigames::HappyColoring::Pencil;

const SceneClass* HappyColoringController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("HappyColoringController");
  return type;
}

void HappyColoringController::OnCreate() {
  MinigameController<HappyColoringView>::OnCreate();
  // The event is static and can outlive this controller, while the handler captures this, so
  // OnReleaseResource has to unsubscribe it.
  Item::OnItemWasDisappearedEvent.Subscribe(this, [this] {
    // A broken page may report at once; one move per scene is all there is.
    if (moving) return;
    moving = true;
    if (Item::BrokenPagesInARow() >= Minigames::Drawings::Count()) {
      Engine::Log::Warning("HappyColoringController: no page of the drawings can be coloured; back to the menu");
      // Cleared so that a later visit starts counting from zero instead of turning back at its
      // first broken page.
      Item::ForgetBrokenPages();
      OnBackToMainMenuButtonClick();
      return;
    }
    StartRoutine(CompleteStepC());
  });
}

void HappyColoringController::OnReleaseResource() {
  Item::OnItemWasDisappearedEvent.Unsubscribe(this);
  MinigameController<HappyColoringView>::OnReleaseResource();
}

Engine::Routine HappyColoringController::CompleteStepC() {
  HappyColoringView* view = View();
  // A missing view counts as an unfinished level, so the scene still reloads after the short
  // delay.
  const bool levelDone = view && view->NextLevel();
  if (!levelDone) {
    co_await Engine::WaitForSeconds(kNextDrawingDelay);
  } else {
    co_await LevelCompleteC();
  }
  Minigames::Progress::ReloadOwnScene(*this);
}

Engine::Routine HappyColoringController::LevelCompleteC() {
  HappyColoringView* view = View();
  co_await Minigames::Drawings::LevelCompleteC(view ? view->FinalItemContainer.Get() : nullptr, levelAnimator.Get(),
                                            completeClip, kBeforeRain);
}

void HappyColoringController::OnToggleColorClick(Engine::Toggle* toggle) {
  HappyColoringView* view = View();
  if (!toggle || !toggle->IsOn() || !view) return;
  // The group doubles as the busy flag: a choice made while pencils are still changing is dropped.
  Engine::CanvasGroup* group = view->ToggleCanvasGroup.Get();
  if (group && !group->interactable) return;
  // The palette is the toggle's place in colorToggles, the list the load restores it from.
  const auto found = std::find_if(view->colorToggles.begin(), view->colorToggles.end(),
                                  [toggle](const Engine::Ref<Engine::Toggle>& t) { return t.Get() == toggle; });
  if (found == view->colorToggles.end()) return;
  const int palette = static_cast<int>(found - view->colorToggles.begin());
  if (group) group->interactable = false;
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  view->CommitColorIndex(palette, ColorIndexType::Color);
  const auto& pencils = view->PencilArray();
  // The full number is set before the first ChangeColor, since a pencil that reports at once would
  // otherwise bring the count to zero early. With three pencils it runs 3, 2, 1, 0 and the last
  // report unlocks the toggles.
  changingColorCounter = static_cast<int>(pencils.size());
  // Without pencils no report would come and the toggles would stay locked.
  if (changingColorCounter == 0 && group) group->interactable = true;
  // A report may come after the controller has gone; the Ref then tests false where a raw pointer
  // would dangle.
  const Engine::Ref<HappyColoringController> self(this);
  for (Pencil* pencil : pencils) {
    pencil->ChangeColor(palette, [self] {
      if (!self) return;
      if (--self->changingColorCounter > 0) return;
      HappyColoringView* v = self->View();
      if (v && v->ToggleCanvasGroup) v->ToggleCanvasGroup->interactable = true;
    });
  }
}

void HappyColoringController::OnRetryButtonClick() {
  if (moving) return;
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (HappyColoringView* view = View()) view->ResetLevel();
  // From here on an item that disappears before the reload cannot start a second move.
  moving = true;
  Minigames::Progress::ReloadOwnScene(*this);
}

bool HappyColoringController::InvokeOperation(const std::string& name) {
  static const Minigames::OperationTable<HappyColoringController> table{
      {"OnRetryButtonClick", &HappyColoringController::OnRetryButtonClick},
      {"OnBackToMainMenuButtonClick", &HappyColoringController::OnBackToMainMenuButtonClick},
  };
  return table.Invoke(*this, name) || MinigameController<HappyColoringView>::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
