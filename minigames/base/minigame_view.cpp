#include "minigames/base/minigame_view.h"

namespace Pebblix::Scene::MinigameScene {

void MinigameView::OnApplyModel(void* m) {
  if (!m) return;
  SetModel(*static_cast<std::shared_ptr<Common::Model::MinigameModel>*>(m));
  OnModelApplied();
}

}  // namespace Pebblix::Scene::MinigameScene
