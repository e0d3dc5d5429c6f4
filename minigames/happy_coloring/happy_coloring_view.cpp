/*
 * Keeps the state of the colouring game in the model and gives the other classes access to it.
 * Applying a model first repairs it, then selects the saved palette, shows the finished picture
 * and raises the loaded event, from which the drawing is built. Colours are stored as hexadecimal
 * text under the number of their layer, so they mean something only together with the current
 * drawing. That is why moving on or retrying empties them. The accessors tolerate a missing model.
 */
#include "minigames/happy_coloring/happy_coloring_view.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/widgets/toggle.h"
#include "minigames/base/progress.h"
#include "minigames/drawings/drawing_finale.h"
#include "minigames/drawings/drawing_set.h"
#include "minigames/happy_coloring/pencil.h"

namespace Pebblix::Scene::MinigameScene {

using Common::Model::MinigameModel;
using Minigames::HappyColoring::Pencil;

Engine::Event<HappyColoringView*> HappyColoringView::OnLevelLoadedEvent;

HappyColoringView::HappyColoringView() : spriteNames(Minigames::Drawings::Names()) {}

// Returns a reference, so the fallback for a missing model is a static string that outlives the
// call.
const std::string& HappyColoringView::ItemName() const {
  static const std::string none;
  auto model = Model();
  return model ? Minigames::Drawings::Name(model->Level, model->VariationIndex) : none;
}

// The flag is set only once the column is known, so an earlier call returns an empty list and a
// later one tries again. Pencils added after the collection are not noticed.
const std::vector<Pencil*>& HappyColoringView::PencilArray() {
  if (!pencilsCollected && pencils) {
    pencilArray = pencils->GetComponentsInChildren<Pencil>(true);
    pencilsCollected = true;
  }
  return pencilArray;
}

// The index is stored unchecked; Repair tests the range at the next load. A missing or short list
// is replaced whole by two zeros before the write.
void HappyColoringView::CommitColorIndex(int index, ColorIndexType type) {
  auto model = Model();
  if (!model) return;
  if (!model->Colors || model->Colors->size() < 2) model->Colors = std::vector<int>{0, 0};
  (*model->Colors)[static_cast<int>(type)] = index;
}

int HappyColoringView::GetColorIndex(ColorIndexType type) const {
  auto model = Model();
  if (!model || !model->Colors || model->Colors->size() < 2) return 0;
  return (*model->Colors)[static_cast<int>(type)];
}

void HappyColoringView::CommitColor(Engine::Color color, int layer) {
  auto model = Model();
  if (!model) return;
  if (!model->Dictionary) model->Dictionary.emplace();
  (*model->Dictionary)[layer] = ToHex(color);
}

// Gives false for a missing entry as well as for unreadable text, and leaves color untouched in
// both cases.
bool HappyColoringView::FindColorByLayerIndex(int index, Engine::Color& color) const {
  auto model = Model();
  if (!model || !model->Dictionary) return false;
  auto it = model->Dictionary->find(index);
  return it != model->Dictionary->end() && ParseHex(it->second, color);
}

void HappyColoringView::DropColorsBeyond(int layerCount) {
  auto model = Model();
  if (!model || !model->Dictionary) return;
  const std::size_t before = model->Dictionary->size();
  // With five layers the keys 0 to 4 stay. Repair cannot do this, since the number of layers is
  // known only after the page has been read.
  std::erase_if(*model->Dictionary, [layerCount](const auto& entry) { return entry.first < 0 || entry.first >= layerCount; });
  if (model->Dictionary->size() != before) {
    Engine::Log::Warning("HappyColoringView: saved colours of regions " + ItemName() + " does not have were dropped");
  }
}

void HappyColoringView::ResetLevel() {
  if (auto model = Model()) model->Dictionary = std::map<int, std::string>{};
}

// The colours go before the step to the next drawing: their keys are plain layer numbers and would
// otherwise tint the new drawing's regions.
bool HappyColoringView::NextLevel() {
  auto model = Model();
  if (!model) return false;
  ResetLevel();
  return Minigames::Drawings::NextDrawing(model->Level, model->VariationIndex);
}

std::string HappyColoringView::ToHex(Engine::Color color) {
  // Adding 0.5 before the cut rounds to the nearest value: 0.5 * 255 + 0.5 = 128, written as 80.
  // Alpha is not kept.
  auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
  return text;
}

bool HappyColoringView::ParseHex(const std::string& text, Engine::Color& color) {
  // Checking length and digits first means std::stoul cannot throw here. The cast matters because
  // std::isxdigit is undefined for negative char values.
  if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return false;
  }
  color = Engine::Color::FromHex(static_cast<std::uint32_t>(std::stoul(text, nullptr, 16)));
  return true;
}

void HappyColoringView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  model->HasProgress = true;
  // Must precede LoadLevel, which reads Colors without checking that it is there.
  Repair(*model);
  LoadLevel(*model);
}

// Brings saved progress into range and collects what was wrong for a single warning. Missing
// colour lists are filled in silently, as they are no sign of damage.
bool HappyColoringView::Repair(MinigameModel& model) {
  Minigames::Progress::Shape shape;
  shape.levelCount = static_cast<int>(spriteNames.size());
  bool repaired = Minigames::Progress::Repair(model, shape, "HappyColoringView");
  std::string what;
  // Levels count from 1 and rows from 0, so level 1 reads row 0. The table needs at least one row.
  const auto& row = spriteNames[std::clamp(model.Level, 1, shape.levelCount) - 1];
  if (model.VariationIndex < 0 || model.VariationIndex >= static_cast<int>(row.size())) {
    // The colours belonged to a drawing that is not there.
    model.VariationIndex = 0;
    model.Dictionary.reset();
    what += " drawing";
  }
  if (!model.Colors || model.Colors->size() < 2) model.Colors = std::vector<int>{0, 0};
  auto& colors = *model.Colors;
  const int pencilCount = static_cast<int>(PencilArray().size());
  // The lower bound of 1 lets index 0 pass when there are no pencils, so that case is not reported
  // as a repair.
  if (colors[0] < 0 || colors[0] >= std::max(pencilCount, 1)) {
    colors[0] = 0;
    what += " pencil";
  }
  if (colors[1] < 0 || colors[1] >= std::max(static_cast<int>(colorToggles.size()), 1)) {
    colors[1] = 0;
    what += " palette";
  }
  if (!model.Dictionary) model.Dictionary.emplace();
  const std::size_t before = model.Dictionary->size();
  std::erase_if(*model.Dictionary, [](const auto& entry) {
    Engine::Color unused;
    return entry.first < 0 || !ParseHex(entry.second, unused);
  });
  if (model.Dictionary->size() != before) what += " colours";
  if (!what.empty()) {
    Engine::Log::Warning("HappyColoringView: saved progress repaired:" + what);
    repaired = true;
  }
  return repaired;
}

void HappyColoringView::LoadLevel(MinigameModel& model) {
  // Silently: the palette toggle's own change would start a palette change at every load.
  const int palette = (*model.Colors)[static_cast<int>(ColorIndexType::Color)];
  if (palette < static_cast<int>(colorToggles.size()) && colorToggles[palette]) {
    colorToggles[palette]->SetIsOnWithoutNotify(true);
  }
  Minigames::Drawings::ShowPicture(itemImage.Get(), itemSprites, ItemName());
  // Raised last, because listeners read the repaired model through the view.
  OnLevelLoadedEvent.Raise(this);
}

}  // namespace Pebblix::Scene::MinigameScene
