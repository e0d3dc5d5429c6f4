/*
 * Unpacks the type-erased model, stores it and only then lets the game build its level, since that
 * step reads the stored model.
 */
#include "minigames/base/minigame_view.h"

#include <string>

#include "engine/core/log.h"

namespace Pebblix::Scene::MinigameScene {

void MinigameView::OnApplyModel(const std::any& m) {
  // The pointer form of any_cast yields null for another type instead of throwing.
  const auto* shared = std::any_cast<std::shared_ptr<Common::Model::MinigameModel>>(&m);
  if (!shared || !*shared) {
    Engine::Log::Warning("MinigameView.OnApplyModel() no game model in " + std::string(m.type().name()));
    return;
  }
  SetModel(*shared);
  OnModelApplied();
}

}  // namespace Pebblix::Scene::MinigameScene
