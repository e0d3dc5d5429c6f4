// The game's animations (scene content): a card's "Drop" bounce, the level's "Complete" and the
// help hand; the row and the card slots pop in and hide with the card games' AppearAnimation.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::WhatComesNext::Clips {

constexpr const char* kDropTrigger = "Drop";
constexpr const char* kCompleteTrigger = "Complete";
// Below the card's node: the frame and the picture that bounce.
constexpr const char* kCardFrame = "Frame";
constexpr const char* kCardPicture = "Picture";
// Below the level node: the star that pops in.
constexpr const char* kLevelStar = "Star";
constexpr const char* kHelpHand = "Help/HelpHand";

namespace Events {
constexpr const char* kGotoPlace = "OnHelpAnimationGotoPlace";
constexpr const char* kHidden = "OnHelpAnimationHidden";
constexpr const char* kStopped = "OnHelpAnimationStoped";
}  // namespace Events

constexpr float kHelpSeconds = 3.4f;
constexpr float kHelpGotoPlaceAt = 1.45f;
constexpr float kHelpHiddenAt = 2.9f;

std::shared_ptr<Engine::AnimatorController> DropAnimation();
std::shared_ptr<Engine::AnimatorController> LevelAnimation();
std::shared_ptr<Engine::AnimatorController> HelpAnimation();

}  // namespace Pebblix::Minigames::WhatComesNext::Clips
