/*
 * Clears this scene's progress from the model each time one is applied; without a model nothing
 * happens.
 */
#include "minigames/sound_of_animals/sound_of_animals_view.h"

#include "minigames/base/progress.h"

namespace Pebblix::Scene::MinigameScene {

void SoundOfAnimalsView::OnModelApplied() {
  if (auto model = Model()) Minigames::Progress::ForgetProgress(*model, "SoundOfAnimalsScene");
}

}  // namespace Pebblix::Scene::MinigameScene
