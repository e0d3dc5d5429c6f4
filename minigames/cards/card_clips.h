// The animations the card games share: a slot (or place) popping in when enabled or rebound, and
// its "Hide".
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::Cards {

constexpr float kAppearSeconds = 0.45f;
constexpr float kHideSeconds = 0.35f;

std::shared_ptr<Engine::AnimatorController> AppearAnimation();

}  // namespace Pebblix::Minigames::Cards
