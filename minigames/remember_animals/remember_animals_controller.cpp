/*
 * Connects the cards, the view and the game's model at the end of a round. The cards' shared event
 * starts a single routine that hides them, celebrates if the last step was reached, stores the
 * next step through the view and reloads the scene. The levelCompleted flag is set before that
 * routine starts and is not cleared here, since the reload builds a new controller; it also blocks
 * the difficulty button.
 */
#include "minigames/remember_animals/remember_animals_controller.h"

#include "common/sound/sound_manager.h"
#include "common/ui/popup_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "minigames/base/progress.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "minigames/celebrations/falling_rain.h"
#include "minigames/remember_animals/card.h"
#include "minigames/remember_animals/difficulty_popup.h"
#include "minigames/remember_animals/remember_animals_clips.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::RememberAnimals::Card;

namespace {
void PlayOnce(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(clip);
}
}  // namespace

const SceneClass* RememberAnimalsController::ControllerClass() const {
  // Looked up by name once and kept, so the class must be registered before the first call.
  static const SceneClass* type = SceneClasses::Find("RememberAnimalsController");
  return type;
}

void RememberAnimalsController::OnCreate() {
  MinigameController<RememberAnimalsView>::OnCreate();
  Card::OnLevelCompletedEvent().Subscribe(this, [this](std::vector<Card*> cards) { OnLevelCompleted(cards); });
}

void RememberAnimalsController::OnStart() {
  MinigameController<RememberAnimalsView>::OnStart();
  PlayOnce(startGameClip);
}

// The event is static and outlives this controller, so the subscription must go before the object
// does.
void RememberAnimalsController::OnReleaseResource() {
  Card::OnLevelCompletedEvent().Unsubscribe(this);
  MinigameController<RememberAnimalsView>::OnReleaseResource();
}

void RememberAnimalsController::OnDifficultyButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  // The round's end stores the next round's model and reloads; a level chosen meanwhile would
  // be overwritten by it or reload the scene under it.
  if (levelCompleted) return;
  auto* popups = Common::UI::PopupManager::Instance();
  auto* popup = popups ? popups->GetRegisteredPopup<Minigames::RememberAnimals::DifficultyPopupView>() : nullptr;
  auto model = GameModel();
  if (!popup || !model) {
    Engine::Log::Warning("RememberAnimalsController.OnDifficultyButtonClick() no difficulty popup in the scene");
    return;
  }
  popup->Open(model->Level);
}

void RememberAnimalsController::OnLevelCompleted(const std::vector<Card*>& cards) {
  if (levelCompleted) return;
  levelCompleted = true;
  StartRoutine(LevelCompletedC(cards));
}

bool RememberAnimalsController::StillOwnsModel() const {
  RememberAnimalsView* view = View();
  auto model = GameModel();
  return view && model && view->Model() == model;
}

Engine::Routine RememberAnimalsController::LevelCompletedC(std::vector<Card*> cards) {
  // Refs, because the routine runs for seconds and a card destroyed meanwhile then reads as null.
  // The vector is taken by value since a caller's vector may be gone after the first wait.
  std::vector<Engine::Ref<Card>> order(cards.begin(), cards.end());
  Common::Utils::MyExtensions::Shuffle(order);
  co_await Engine::WaitForSeconds{kBeforeHideSeconds};
  PlayOnce(finishGameClip);
  // Spreads the hiding over 0.5 s whatever the grid: 6 cards start about 0.083 s apart, 18 about
  // 0.028 s. An empty list gives 0 instead of a division by zero.
  const float interval = order.empty() ? 0 : kHideSeconds / static_cast<float>(order.size());
  for (const Engine::Ref<Card>& card : order) {
    if (card) card->Hide();
    co_await Engine::WaitForSeconds{interval};
  }
  RememberAnimalsView* view = View();
  auto model = view ? view->Model() : nullptr;
  if (!model) co_return;
  int nextStep = model->Step + 1;
  // Steps 0 to 4 are the five rounds of a level: step 2 leads to 3, step 4 back to 0. After that
  // last round, levels up to 3 get the flash and the rain, higher ones just the 1 s pause.
  if (model->Step >= kLastStep) {
    nextStep = 0;
    if (model->Level <= kLastCelebratedLevel) {
      Minigames::FallingRain::Pictures pictures = Minigames::FallingRain::Collect(view->AnimalContainer());
      if (Engine::Animator* a = animator.Get()) {
        a->SetEnabled(true);
        a->SetTrigger(Minigames::RememberAnimals::Clips::kCompleteTrigger);
      }
      co_await Engine::WaitForSeconds{kCelebrationDelay};
      Minigames::FallingRain::Until until;
      until.seconds = kRainSeconds;
      std::shared_ptr<Engine::AudioClip> clip = completeClip;
      co_await Minigames::FallingRain::RainC(pictures, clip, until);
    } else {
      co_await Engine::WaitForSeconds{kPlainEndSeconds};
    }
  } else {
    co_await Engine::WaitForSeconds{kPlainEndSeconds};
  }
  // Tested after the last wait, with no suspension before NextLevel, so the model cannot be
  // swapped in between. The step must be stored before the reload.
  if (!StillOwnsModel()) co_return;
  view->NextLevel(nextStep);
  Minigames::Progress::ReloadOwnScene(*this);
}

}  // namespace Pebblix::Scene::MinigameScene
