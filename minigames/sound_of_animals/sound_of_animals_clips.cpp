/*
 * Builds in code the animator controllers for the photo preview and for the help hand. The clips
 * address nodes by path, so those paths must match the node names in the scene tree, and an event
 * at the end of a phase reports it by operation name. The preview goes from presenting to title on
 * one trigger, while the close trigger works from any state and ends in the hidden pose.
 */
#include "minigames/sound_of_animals/sound_of_animals_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"
#include "minigames/sound_of_animals/animal_preview.h"

namespace Pebblix::Minigames::SoundOfAnimals::Clips {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::Interpolation;
using Engine::Vec2;

constexpr const char* kImage = "Image";
constexpr float kDimAlpha = 0.55f;
Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

std::shared_ptr<AnimatorController> PreviewAnimation() {
  auto hidden = AnimationClip::Make("PreviewHidden", 0.1f);
  // Both scales are held at zero, so the title's scale from the last animal does not survive into
  // the hidden pose.
  hidden->Scale(kPanel, {{0, Uniform(0)}}).Scale(kTitle, {{0, Uniform(0)}});
  // The photo pops in; the title waits for the animal's sound.
  auto present = AnimationClip::Make("PreviewPresent", kPresentSeconds);
  present->Scale(kPanel, {{0, Uniform(0.2f)}, {0.3f, Uniform(1.06f)}, {kPresentSeconds, Uniform(1)}}, Interpolation::Smooth)
      .Scale(kTitle, {{0, Uniform(0)}})
      .Alpha(kDim, {{0, 0}, {0.3f, kDimAlpha}}, Interpolation::Linear, kImage)
      .Event(kPresentSeconds, Events::kImagePresented);
  // The name pops in and stays while it is said.
  auto title = AnimationClip::Make("PreviewTitle", kTitleSeconds);
  // The name overshoots to 1.12 at 0.25 s, settles at 1 by 0.4 s and holds until the event at 2 s,
  // which leaves 1.6 s at full size.
  title->Scale(kPanel, {{0, Uniform(1)}})
      .Scale(kTitle, {{0, Uniform(0.3f)}, {0.25f, Uniform(1.12f)}, {0.4f, Uniform(1)}}, Interpolation::Smooth)
      .Alpha(kDim, {{0, kDimAlpha}}, Interpolation::Linear, kImage)
      .Event(kTitleSeconds, Events::kTitlePresented);
  auto close = AnimationClip::Make("PreviewClose", kCloseSeconds);
  // The first keys repeat the settled pose of the open preview, so closing from there starts
  // without a jump.
  close->Scale(kPanel, {{0, Uniform(1)}, {kCloseSeconds, Uniform(0)}}, Interpolation::Smooth)
      .Alpha(kDim, {{0, kDimAlpha}, {kCloseSeconds, 0}}, Interpolation::Linear, kImage)
      .Event(kCloseSeconds, Events::kClosed);

  auto c = AnimatorController::Make();
  c->AddTrigger(AnimalPreview::kTitleTrigger).AddTrigger(AnimalPreview::kCloseTrigger);
  c->Base().AddState("Hidden", hidden);
  c->Base().AddState(AnimalPreview::kPresentState, present);
  c->Base().AddState("Title", title);
  c->Base().AddState("Close", close);
  c->Base().AddTransition(AnimalPreview::kPresentState, "Title").IfTrigger(AnimalPreview::kTitleTrigger);
  c->Base().AddAnyStateTransition("Close").IfTrigger(AnimalPreview::kCloseTrigger);
  c->Base().AddTransition("Close", "Hidden").ExitTime(1);
  return c;
}

std::shared_ptr<AnimatorController> HelpAnimation() {
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpFadeOutAt;
  clip.presses = {kHelpPressAt};
  clip.events = {{0, Events::kHelpStarted}, {kHelpSeconds, Events::kHelpStopped}};
  clip.stoppedEvent = Events::kHelpStopped;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::SoundOfAnimals::Clips
