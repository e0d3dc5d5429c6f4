/*
 * Turns the saved model into what the player sees: it repairs the progress, sets the title and
 * picture of the current drawing and then tells the listeners. Applying a model runs this whole
 * path, while NextLevel only moves the model on and redraws nothing.
 */
#include "minigames/join_the_dots/join_the_dots_view.h"

#include <algorithm>

#include "common/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/base/progress.h"
#include "minigames/drawings/drawing_finale.h"
#include "minigames/drawings/drawing_set.h"

namespace Pebblix::Scene::MinigameScene {

using Common::Model::MinigameModel;

Engine::Event<JoinTheDotsView*> JoinTheDotsView::OnLevelLoadedEvent;

JoinTheDotsView::JoinTheDotsView() : spriteNames(Minigames::Drawings::Names()) {}

const std::string& JoinTheDotsView::ItemName() const {
  // A static string, so the returned reference stays valid when there is no model.
  static const std::string none;
  auto model = Model();
  return model ? Minigames::Drawings::Name(model->Level, model->VariationIndex) : none;
}

bool JoinTheDotsView::NextLevel() {
  auto model = Model();
  if (!model) return false;
  // The joined dots belong to the drawing being left.
  model->Step = 0;
  return Minigames::Drawings::NextDrawing(model->Level, model->VariationIndex);
}

void JoinTheDotsView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  model->HasProgress = true;
  // Before LoadLevel, which looks the drawing up by these values.
  Repair(*model);
  LoadLevel();
}

void JoinTheDotsView::Repair(MinigameModel& model) {
  Minigames::Progress::Shape shape;
  shape.levelCount = static_cast<int>(spriteNames.size());
  // At most Level + 1 dots joined; the Item lowers it further for a drawing with fewer curves.
  shape.stepCount = [](int level) { return level + 2; };
  Minigames::Progress::Repair(model, shape, "JoinTheDotsView");
  // Levels count from 1 and rows from 0, so level 1 reads row 0. The clamp keeps the index inside
  // the table.
  const auto& row = spriteNames[std::clamp(model.Level, 1, shape.levelCount) - 1];
  if (model.VariationIndex < 0 || model.VariationIndex >= static_cast<int>(row.size())) {
    // The joined dots belonged to a drawing that is not there.
    Engine::Log::Warning("JoinTheDotsView: saved progress repaired: drawing " + std::to_string(model.VariationIndex) +
                         " is not in level " + std::to_string(model.Level));
    model.VariationIndex = 0;
    model.Step = 0;
  }
}

void JoinTheDotsView::LoadLevel() {
  titleText = Common::Localization::Localization::GetValue(kTitleKeyPrefix + ItemName(), "");
  if (Engine::Text* t = titlePair.title.Get()) t->text = titleText;
  if (Engine::Text* o = titlePair.outline.Get()) o->text = titleText;
  Minigames::Drawings::ShowPicture(itemImage.Get(), itemSprites, ItemName());
  // Raised last, so that listeners find the title and picture already in place.
  OnLevelLoadedEvent.Raise(this);
}

}  // namespace Pebblix::Scene::MinigameScene
