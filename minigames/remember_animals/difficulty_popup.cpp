/*
 * Takes the model the base popup prepares and sets its Step to 0 before returning it.
 */
#include "minigames/remember_animals/difficulty_popup.h"

namespace Pebblix::Minigames::RememberAnimals {

std::shared_ptr<Common::Model::MinigameModel> DifficultyPopupController::ChangeModel() {
  auto model = Popups::BaseDifficultyPopupController::ChangeModel();
  model->Step = 0;
  return model;
}

}  // namespace Pebblix::Minigames::RememberAnimals
