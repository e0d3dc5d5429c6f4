/*
 * Describes this game's help hand as a HelpClip, and the shared Help::MakeHelpAnimation turns it
 * into the controller.
 */
#include "minigames/animal_puzzles/animal_puzzles_clips.h"

#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::AnimalPuzzles::Clips {

std::shared_ptr<Engine::AnimatorController> HelpAnimation() {
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpFadeOutAt;
  clip.presses = {1.15f, 2.9f};
  // The second event uses the clip's own length, so changing kHelpSeconds moves both.
  clip.events = {{kHelpGotoPlaceAt, Events::kGotoPlace}, {kHelpSeconds, Events::kHidden}};
  clip.stoppedEvent = Events::kStopped;
  clip.stoppedSeconds = kStoppedSeconds;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::AnimalPuzzles::Clips
