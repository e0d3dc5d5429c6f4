// What both games of the drawing set show of a finished drawing: its picture, and after a level's
// last drawing the finale: the board shrinks
// away while the finished pictures rain, then the next level. The scene builders make the board's
// animation and the pictures here; the controllers run the celebration.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace Engine {
class Image;
class Animator;
class AnimatorController;
class AudioClip;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::Drawings {

inline constexpr float kRainSeconds = 7;
inline constexpr float kLevelSeconds = 0.6f;

// `image` shows the finished picture of `name` among `pictures` (asset paths; only that one is
// loaded, at the size it is shown at), or nothing when the list has none of that name.
void ShowPicture(Engine::Image* image, const std::vector<std::string>& pictures, const std::string& name);
// "FinalItemContainer" under `root`: finished pictures of the set, inactive until they fall.
Engine::Node* MakeRain(Engine::Node* root);
// The board's farewell: a little swell, then away to nothing.
std::shared_ptr<Engine::AnimatorController> LevelAnimation();
// Collects the pictures under `container`, enables `levelAnimator`, waits `beforeRain` and rains
// them for seven seconds with `clip`.
Engine::Routine LevelCompleteC(Engine::Node* container, Engine::Animator* levelAnimator, std::shared_ptr<Engine::AudioClip> clip,
                               float beforeRain);

}  // namespace Pebblix::Minigames::Drawings
