// The game's animations (scene content): the preview's presenting of the photo, of the title and
// its closing, and the help hand, which comes by itself when the strip has been left alone a while
// and presses the icon nearest the middle. Paths are relative to the animator's node.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::SoundOfAnimals::Clips {

// Below the preview's node.
constexpr const char* kPanel = "Panel";
constexpr const char* kDim = "Dim";
constexpr const char* kTitle = "Panel/Title";
// Below the controller's node.
constexpr const char* kHelpHand = "Help/HelpHand";

namespace Events {
constexpr const char* kImagePresented = "OnPresentImageAnimationFinished";
constexpr const char* kTitlePresented = "OnPresentTitleAnimationFinished";
constexpr const char* kClosed = "OnCloseAnimationFinished";
constexpr const char* kHelpStarted = "OnHelpAnimationStarted";
constexpr const char* kHelpStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kPresentSeconds = 0.5f;
constexpr float kTitleSeconds = 2.0f;
constexpr float kCloseSeconds = 0.35f;
constexpr float kHelpSeconds = 3.0f;
constexpr float kHelpPressAt = 1.4f;
constexpr float kHelpFadeOutAt = 2.5f;

std::shared_ptr<Engine::AnimatorController> PreviewAnimation();
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::SoundOfAnimals::Clips
