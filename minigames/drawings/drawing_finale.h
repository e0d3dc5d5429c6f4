// The finale both games of the drawing set play after a level's last drawing: the board shrinks
// away while the finished pictures rain, then the next level. The scene builders make the board's
// animation and the pictures here; the controllers run the celebration.
#pragma once
#include <memory>

#include "engine/core/routine.h"

namespace Engine {
class Animator;
class AnimatorController;
class AudioClip;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::Drawings {

inline constexpr float kRainSeconds = 7;
inline constexpr float kLevelSeconds = 0.6f;

// "FinalItemContainer" under `root`: finished pictures of the set, inactive until they fall.
Engine::Node* MakeRain(Engine::Node* root);
// The board's farewell: a little swell, then away to nothing.
std::shared_ptr<Engine::AnimatorController> LevelAnimation();
// Collects the pictures under `container`, enables `levelAnimator`, waits `beforeRain` and rains
// them for seven seconds with `clip`.
Engine::Routine LevelCompleteC(Engine::Node* container, Engine::Animator* levelAnimator, std::shared_ptr<Engine::AudioClip> clip,
                               float beforeRain);

}  // namespace Pebblix::Minigames::Drawings
