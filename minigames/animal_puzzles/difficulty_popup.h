// The game's own difficulty popup: the shared one, under this game's classes so the controller
// finds the popup of its scene.
#pragma once
#include "minigames/popups/base_difficulty_popup_controller.h"
#include "minigames/popups/base_difficulty_popup_view.h"

namespace Pebblix::Minigames::AnimalPuzzles {

class DifficultyPopupView : public Popups::BaseDifficultyPopupView {};
class DifficultyPopupController : public Popups::BaseDifficultyPopupController {};

}  // namespace Pebblix::Minigames::AnimalPuzzles
