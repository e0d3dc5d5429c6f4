// DrawingShapresView: shows the road of the saved step — its background, its layout among the
// children of `steps` (one active at a time) — and tells the pieces the level is loaded. The one
// writer of the game's place: Step, the car's saved progress and the fresh-road flag.
#pragma once
#include <memory>
#include <vector>

#include "common/model/minigame_model.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "minigames/base/minigame_view.h"

namespace Engine {
class Image;
class Node;
class Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::DrawingShapes {
class Star;
}

namespace Pebblix::Scene::MinigameScene {

class DrawingShapresView : public MinigameView {
 public:
  static constexpr const char* kBackgroundFormat = "Textures/games/drawingShapes/backgrounds/bg_{0}_695@3x~iphone";
  // Where a resumed car may stand: past its drive-in, at most at the end.
  static constexpr float kLowestSavedProgress = 0.1f;
  // A star is its template scaled by a random factor between these.
  static constexpr float kStarScaleMin = 0.3f;
  static constexpr float kStarScaleMax = 0.7f;

  static Engine::Event<Common::Model::MinigameModel&> OnLevelLoadedEvent;

  // Scene content.
  Engine::Ref<Engine::Image> backgroundImage;
  Engine::Ref<Engine::Node> steps;
  std::vector<std::shared_ptr<Engine::Sprite>> starSprites;
  Engine::Ref<Engine::Node> starTemplate;
  Engine::Ref<Engine::Image> HandImage;

  Engine::Ref<Engine::Node> CarTransform;

  void LoadLevel(Common::Model::MinigameModel& model);
  // The road is finished: the next layout (the first after the last) from its beginning.
  void NextStep();
  Minigames::DrawingShapes::Star* InstantiateStar(float progress);
  Engine::Node* StepTransform() const;
  int StepCount() const;

  // Step and the car's saved progress brought inside the roads; true when something changed.
  bool Repair(Common::Model::MinigameModel& model) const;

 protected:
  void OnModelApplied() override;
};

}  // namespace Pebblix::Scene::MinigameScene
