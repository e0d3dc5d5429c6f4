// The game's animations (scene content): a pencil's "Selected" pose and the drawing's success
// (the level's farewell of the board is the drawing set's). Paths are relative to the animator's node.
#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Pebblix::Minigames::HappyColoring::Clips {

// Pencil nodes: the picture child that pokes out while the pencil is chosen.
constexpr const char* kPencilArt = "Art";
constexpr float kSelectedShift = -48;
constexpr float kSuccessSeconds = 0.9f;

std::shared_ptr<Engine::AnimatorController> PencilAnimation();
std::shared_ptr<Engine::AnimatorController> SuccessAnimation();

}  // namespace Pebblix::Minigames::HappyColoring::Clips
