// The game's difficulty popup: the chosen level starts at its first round.
#pragma once
#include <memory>

#include "minigames/popups/base_difficulty_popup_controller.h"
#include "minigames/popups/base_difficulty_popup_view.h"

namespace Pebblix::Minigames::RememberAnimals {

class DifficultyPopupView : public Popups::BaseDifficultyPopupView {};

class DifficultyPopupController : public Popups::BaseDifficultyPopupController {
 protected:
  std::shared_ptr<Common::Model::MinigameModel> ChangeModel() override;
};

}  // namespace Pebblix::Minigames::RememberAnimals
