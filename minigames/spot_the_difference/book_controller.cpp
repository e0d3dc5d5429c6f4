/*
 * Starts the page turn and passes on its end. NextPage sets the trigger and plays the sound; the
 * clip's closing event returns by name through InvokeOperation, which raises the static event.
 */
#include "minigames/spot_the_difference/book_controller.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "minigames/spot_the_difference/spot_the_difference_clips.h"

namespace Pebblix::Minigames::SpotTheDifference {

// One event serves all books, so a page can subscribe without knowing its book.
Engine::Event<>& BookController::OnNextPageAnimationFinishedEvent() {
  static Engine::Event<> event;
  return event;
}

void BookController::NextPage() {
  if (Engine::Animator* book = animator.Get()) book->SetTrigger(kNextPageTrigger);
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(nextPageClip);
}

void BookController::OnNextPageAnimationFinished() {
  if (OnNextPageAnimationFinishedEvent().Count() > 0) OnNextPageAnimationFinishedEvent().Raise();
}

bool BookController::InvokeOperation(const std::string& name) {
  if (name == Clips::Events::kPageTurned) {
    OnNextPageAnimationFinished();
    return true;
  }
  return UIController<BookView>::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::SpotTheDifference
