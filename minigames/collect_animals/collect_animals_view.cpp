/*
 * Drops any progress saved under the scene's name whenever a model is applied; without a model
 * nothing happens.
 */
#include "minigames/collect_animals/collect_animals_view.h"

#include "minigames/base/progress.h"

namespace Pebblix::Scene::MinigameScene {

void CollectAnimalsView::OnModelApplied() {
  if (auto model = Model()) Minigames::Progress::ForgetProgress(*model, "CollectAnimalsScene");
}

}  // namespace Pebblix::Scene::MinigameScene
