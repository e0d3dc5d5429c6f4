// The game's animations (scene content): a card's "Drop" bounce and the level's "Complete"; the
// row and the card slots pop in and hide, and the help hand moves, with the card games' clips.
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
std::shared_ptr<Engine::AnimatorController> DropAnimation();
std::shared_ptr<Engine::AnimatorController> LevelAnimation();

}  // namespace Pebblix::Minigames::WhatComesNext::Clips
