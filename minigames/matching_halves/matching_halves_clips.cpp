#include "minigames/matching_halves/matching_halves_clips.h"

#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::MatchingHalves::Clips {

std::shared_ptr<Engine::AnimatorController> HelpAnimation() {
  // The hand shows, presses on the right picture, carries its copy to the place and leaves.
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpHiddenAt;
  clip.presses = {1.2f};
  clip.events = {{kHelpGotoPlaceAt, Events::kGotoPlace}, {kHelpHiddenAt, Events::kHidden}};
  clip.stoppedEvent = Events::kStopped;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::MatchingHalves::Clips
