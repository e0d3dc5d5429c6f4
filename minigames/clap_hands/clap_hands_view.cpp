/*
 * Keeps the state of a two-player match in the shared minigame model and switches the choice menu,
 * the playing field and the pause panel. Animals travel as string keys, and a selector's page
 * number is an index into the key list. ShowLevel fills the model for a new match; hits and false
 * alarms then go in through SetModelNumber. When a model is applied, it is repaired first, then
 * HasProgress decides between menu and field, and a match in progress is announced through
 * OnLevelLoadedEvent.
 */
#include "minigames/clap_hands/clap_hands_view.h"

#include <algorithm>

#include "common/model/model_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/widgets/button.h"
#include "engine/widgets/paged_scroll_rect.h"
#include "minigames/base/progress.h"

namespace Pebblix::Scene::MinigameScene {

Engine::Event<std::shared_ptr<Common::Model::MinigameModel>> ClapHandsView::OnLevelLoadedEvent;

// The position in this list is the page number, so reordering it changes which animal a page
// stands for. Saved matches hold the keys themselves and are not affected by the order.
const std::vector<std::string>& ClapHandsView::AnimalKeys() {
  static const std::vector<std::string> keys{"alligator", "bear", "cat",   "chicken", "deer",
                                             "elephant",  "fox",  "horse", "raccoon", "wolf"};
  return keys;
}

bool ClapHandsView::IsAnimal(const std::string& key) const {
  return std::find(animalNames.begin(), animalNames.end(), key) != animalNames.end();
}

std::string ClapHandsView::KeyOfPage(const Engine::PagedScrollRect* selector) const {
  // A missing selector counts as page -1, and a page outside the list gives an empty key instead
  // of reading past the end.
  const int page = selector ? selector->CurrentPage() : -1;
  return page >= 0 && page < static_cast<int>(animalNames.size()) ? animalNames[page] : std::string();
}

std::string ClapHandsView::LeftAnimal() const { return KeyOfPage(leftScrollSnap.Get()); }
std::string ClapHandsView::RightAnimal() const { return KeyOfPage(rightScrollSnap.Get()); }

// VariationIndex holds the roles: 0 when the left animal attacks, 1 when the right one does.
// Without a model the left side counts as the attacker.
bool ClapHandsView::LeftAnimalAttacker() const {
  auto model = Model();
  return !model || model->VariationIndex == 0;
}

void ClapHandsView::SetLeftAnimalAttacker(bool value) {
  if (auto model = Model()) model->VariationIndex = value ? 0 : 1;
}

void ClapHandsView::RandomStartingScreen() {
  Engine::Random& random = Engine::Random::Global();
  const int count = static_cast<int>(animalNames.size());
  const int left = random.Range(0, count);
  // The right page is drawn again until it differs from the left one; this ends only because the
  // list holds more than one animal.
  int right = random.Range(0, count);
  while (right == left) right = random.Range(0, count);
  if (Engine::PagedScrollRect* selector = leftScrollSnap.Get()) selector->startPage = left;
  if (Engine::PagedScrollRect* selector = rightScrollSnap.Get()) selector->startPage = right;
}

// Sets the animals, left key first, and four zeroed numbers, but leaves VariationIndex alone, so a
// role already set through SetLeftAnimalAttacker survives.
void ClapHandsView::ShowLevel(const std::string& leftKey, const std::string& rightKey) {
  auto model = Model();
  if (!model) return;
  model->HasProgress = true;
  if (Engine::Node* field = level.Get()) field->SetActive(true);
  model->Characters = std::vector<std::string>{leftKey, rightKey};
  model->Variations = std::vector<int>(kModelNumberCount, 0);
}

void ClapHandsView::HideMenu() {
  if (Engine::Node* menu = MainMenu.Get()) menu->SetActive(false);
}

void ClapHandsView::ShowPauseMenu() {
  if (Engine::Node* panel = pause.Get()) panel->SetActive(true);
}

void ClapHandsView::HidePauseMenu() { StartRoutine(HidePauseMenuC()); }

Engine::Routine ClapHandsView::HidePauseMenuC() {
  // The panel stays up for this wait, and its reference is looked up again afterwards because the
  // node may have gone meanwhile.
  co_await Engine::WaitForSeconds{kPauseHideSeconds};
  if (Engine::Node* panel = pause.Get()) panel->SetActive(false);
}

void ClapHandsView::ResetModel() {
  // The view keeps the old model: a late write of the ending match must not reach the new one.
  if (auto* models = Common::Model::ModelManager::Instance()) {
    models->AppModel.SetMinigame(kSceneName, std::make_shared<Common::Model::MinigameModel>());
  }
}

void ClapHandsView::SetModelNumber(int modelNumber, int value) {
  auto model = Model();
  if (!model || modelNumber < 0 || modelNumber >= kModelNumberCount) return;
  // A list of the wrong length is replaced as a whole, not extended: with two stored numbers,
  // writing number 3 first gives four zeros and then sets the last one.
  if (!model->Variations || static_cast<int>(model->Variations->size()) != kModelNumberCount) {
    model->Variations = std::vector<int>(kModelNumberCount, 0);
  }
  (*model->Variations)[modelNumber] = value;
}

int ClapHandsView::GetModelNumber(int modelNumber) const {
  auto model = Model();
  // The index is checked against the stored list's real length, since a loaded list may be shorter
  // than kModelNumberCount.
  if (!model || !model->Variations || modelNumber < 0 || modelNumber >= static_cast<int>(model->Variations->size())) {
    return 0;
  }
  return (*model->Variations)[modelNumber];
}

void ClapHandsView::SetChoiceInteractable(bool value) {
  for (const auto& button : {leftSelectButton, rightSelectButton}) {
    if (Engine::Button* b = button.Get()) b->interactable = value;
  }
}

bool ClapHandsView::Repair(Common::Model::MinigameModel& model) const {
  Minigames::Progress::Shape shape;
  // A side that lost every tuft ended its match; that is no match to continue.
  shape.variationsFit = [](const std::vector<int>& v) {
    if (static_cast<int>(v.size()) != kModelNumberCount) return false;
    auto within = [](int value, int highest) { return value >= 0 && value <= highest; };
    // Scores may reach 4 and false alarms 3: {4, 0, 0, 3} fits, while {5, 0, 0, 0} does not,
    // because five lost tufts is a finished match.
    return within(v[LeftAnimalScore], kTuftCount - 1) && within(v[RightAnimalScore], kTuftCount - 1) &&
           within(v[LeftAnimalAttempts], kMarkCount) && within(v[RightAnimalAttempts], kMarkCount);
  };
  shape.charactersFit = [this](const std::vector<std::string>& c) {
    return c.size() == 2 && IsAnimal(c[0]) && IsAnimal(c[1]);
  };
  bool repaired = Minigames::Progress::Repair(model, shape, "ClapHands");
  std::string what;
  if (model.VariationIndex != 0 && model.VariationIndex != 1) {
    model.VariationIndex = 0;
    what = "the attacker";
  }
  // This runs after the shared repair, so it judges the model as that repair left it.
  if (model.HasProgress && !model.Characters) {
    // Without both animals nobody could lose the match: the players choose again.
    model.HasProgress = false;
    model.Variations.reset();
    model.VariationIndex = 0;
    what += std::string(what.empty() ? "" : ", ") + "a match without its animals";
  } else if (model.HasProgress && !model.Variations) {
    // The same animals start the match afresh.
    model.Variations = std::vector<int>(kModelNumberCount, 0);
    what += std::string(what.empty() ? "" : ", ") + "a match without its numbers";
  }
  if (what.empty()) return repaired;
  Engine::Log::Warning("ClapHands: saved progress did not fit the game and was repaired (" + what + ")");
  // The original save is kept from here only when the shared repair reported no change of its own.
  if (!repaired) {
    if (auto* models = Common::Model::ModelManager::Instance()) models->KeepOriginalOfRepairedSave();
  }
  return true;
}

void ClapHandsView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  // Repair has to come before HasProgress is read, because it may clear that flag and send the
  // players back to the choice.
  Repair(*model);
  const bool progress = model->HasProgress;
  if (Engine::Node* menu = MainMenu.Get(); menu && menu->ActiveSelf() != !progress) menu->SetActive(!progress);
  if (Engine::Node* field = level.Get(); field && field->ActiveSelf() != progress) field->SetActive(progress);
  if (progress) OnLevelLoadedEvent.Raise(model);
}

}  // namespace Pebblix::Scene::MinigameScene
