/*
 * Shows the road of the saved step and keeps the saved place within what the scene offers.
 * Applying a model leads to LoadLevel, which repairs the model first, then changes the background
 * and the active layout, and raises OnLevelLoadedEvent at the end. NextStep only changes the
 * model; the new road shows when the level is loaded again. Stars are made inside the current
 * layout, so they go out of sight with it.
 */
#include "minigames/drawing_shapes/drawing_shapes_view.h"

#include <cmath>
#include <string>

#include "common/model/model_manager.h"
#include "common/sound/asset_pattern.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/base/progress.h"
#include "minigames/drawing_shapes/car.h"
#include "minigames/drawing_shapes/star.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::DrawingShapes::Car;
using Minigames::DrawingShapes::Star;

Engine::Event<Common::Model::MinigameModel&> DrawingShapresView::OnLevelLoadedEvent;

namespace {
constexpr float kStarSpeedMin = 50;
constexpr float kStarSpeedMax = 120;
constexpr int kFullTurn = 360;
}  // namespace

int DrawingShapresView::StepCount() const { return steps ? steps->ChildCount() : 0; }

// Null when there is no model or the step lies outside the children, so callers outside LoadLevel
// must check.
Engine::Node* DrawingShapresView::StepTransform() const {
  auto model = Model();
  if (!model || !steps || model->Step < 0 || model->Step >= steps->ChildCount()) return nullptr;
  return steps->Child(model->Step);
}

void DrawingShapresView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  model->HasProgress = true;
  LoadLevel(*model);
}

// Puts the step right first, then the car's progress, because progress only means something on its
// own road. An empty list is valid and stands for a road not yet begun. Otherwise one value
// between 0.1 and 1 remains: {0.03} becomes {0.1}, {1.4} becomes {1} and {0.5, 0.7} becomes {0.5}.
bool DrawingShapresView::Repair(Common::Model::MinigameModel& model) const {
  const int stepBefore = model.Step;
  Minigames::Progress::Shape shape;
  shape.stepCount = [this](int) { return StepCount(); };
  bool repaired = Minigames::Progress::Repair(model, shape, "DrawingShapes");
  // The saved progress belonged to the road that is no longer shown.
  if (model.Step != stepBefore && model.ProgressValues) model.ProgressValues->clear();
  if (!model.ProgressValues || model.ProgressValues->empty()) return repaired;
  std::vector<float>& values = *model.ProgressValues;
  const float saved = values[0];
  // Clamping cannot mend a NaN, so a value that is not finite goes to the lowest place. A NaN also
  // differs from every number, so the test below catches it.
  float fixed = std::isfinite(saved) ? std::clamp(saved, kLowestSavedProgress, 1.0f) : kLowestSavedProgress;
  if (fixed != saved || values.size() != 1) {
    Engine::Log::Warning("DrawingShapes: saved car progress " + std::to_string(saved) + " (" +
                         std::to_string(values.size()) + " entries) did not fit the road and was repaired");
    values.assign(1, fixed);
    if (!repaired) {
      if (auto* models = Common::Model::ModelManager::Instance()) models->KeepOriginalOfRepairedSave();
    }
    repaired = true;
  }
  return repaired;
}

void DrawingShapresView::LoadLevel(Common::Model::MinigameModel& model) {
  if (StepCount() == 0) {
    Engine::Log::Error("DrawingShapresView.LoadLevel() the scene has no roads");
    return;
  }
  Repair(model);
  if (Engine::Image* background = backgroundImage.Get()) {
    background->sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(
        Common::Sound::FillAssetPattern(kBackgroundFormat, std::to_string(model.Step + 1)));
    // A missing picture leaves the image empty: the sky shows, not a white sheet.
    background->color = background->sprite ? Engine::Color::White() : Engine::Color(1, 1, 1, 0);
  }
  // The other layouts go off before the new one comes on, so two roads are never active together.
  for (int i = 0; i < steps->ChildCount(); ++i) {
    Engine::Node* layout = steps->Child(i);
    if (i != model.Step && layout->ActiveSelf()) layout->SetActive(false);
  }
  // StepTransform reads Model(), not the parameter, so `model` must be the view's current one.
  // Repair has brought its step into range by now, which is why the result is used unchecked.
  Engine::Node* layout = StepTransform();
  layout->SetActive(true);
  Car* car = layout->GetComponentInChildren<Car>();
  CarTransform = car ? car->GetNode() : nullptr;
  // Raised last, so listeners find the layout active and CarTransform already pointing at its car.
  OnLevelLoadedEvent.Raise(model);
}

void DrawingShapresView::NextStep() {
  auto model = Model();
  if (!model) return;
  if (model->ProgressValues) model->ProgressValues->clear();
  // Wraps round: with ten roads, step 9 is followed by step 0.
  model->Step = StepCount() > 0 ? (model->Step + 1) % StepCount() : 0;
  model->NextState = true;
}

Star* DrawingShapresView::InstantiateStar(float progress) {
  Engine::Node* layout = StepTransform();
  if (!starTemplate || !layout) return nullptr;
  Engine::Node* node = Engine::Instantiate(starTemplate.Get(), layout);
  node->SetActive(true);
  Star* star = node->GetComponent<Star>();
  if (!star) return nullptr;
  Engine::Random& random = Engine::Random::Global();
  if (!starSprites.empty()) {
    if (auto* image = node->GetComponent<Engine::Image>()) {
      // Relies on Range leaving out its upper bound for whole numbers: four sprites give 0 to 3.
      image->sprite = starSprites[random.Range(0, static_cast<int>(starSprites.size()))];
    }
  }
  const float s = random.Range(kStarScaleMin, kStarScaleMax);
  node->Transform().SetLocalScale(Engine::Vec3{s, s, 1});
  star->speed = random.Range(kStarSpeedMin, kStarSpeedMax);
  star->angle = static_cast<float>(random.Range(0, kFullTurn));
  star->Progress = progress;
  return star;
}

}  // namespace Pebblix::Scene::MinigameScene
