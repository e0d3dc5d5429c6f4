// MinigameView: the base of every game's view. It keeps the game's live model (shared with the
// app model) once it was applied on the scene's first frame, and builds the level from it.
#pragma once
#include <memory>

#include "common/model/minigame_model.h"
#include "common/ui/ui_view.h"

namespace Pebblix::Scene::MinigameScene {

class MinigameView : public Common::UI::UIView {
 public:
  virtual std::shared_ptr<Common::Model::MinigameModel> Model() const { return model; }
  virtual void SetModel(std::shared_ptr<Common::Model::MinigameModel> value) { model = std::move(value); }

 protected:
  // The model arrives as the shared_ptr the app model holds; anything else is refused with a
  // warning.
  void OnApplyModel(const std::any& m) override;
  // Builds the level from `Model()`; the game views override it.
  virtual void OnModelApplied() {}

 private:
  std::shared_ptr<Common::Model::MinigameModel> model;
};

}  // namespace Pebblix::Scene::MinigameScene
