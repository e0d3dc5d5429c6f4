/*
 * Turns the model of a round into a dealt grid of cards and writes whatever it draws back into
 * that model, so that loading it again deals the same round. Applying a model runs the repair
 * first, then the background, the grid, the deal and the reveal. The deal indexes items directly
 * and so relies on the repair having run. CommitCard adds found names to the same model, while
 * NextLevel stores a fresh one for the following round. The flag canShowTitle, shared by ShowTitle
 * and PlaySpeechC, holds back a second title until the speech of the first has been started.
 */
#include "minigames/remember_animals/remember_animals_view.h"

#include <algorithm>
#include <map>

#include "common/localization/localization.h"
#include "common/model/model_manager.h"
#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/widgets/layout_group.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/progress.h"
#include "minigames/base/title_pair.h"
#include "minigames/remember_animals/card.h"
#include "scene/content/placeholder_format.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::RememberAnimals::Card;

// The event is a function-local static, built at the first call, so it exists whether a subscriber
// or the raiser comes first.
Engine::Event<Common::Model::MinigameModel&>& RememberAnimalsView::OnLevelLoadedEvent() {
  static Engine::Event<Common::Model::MinigameModel&> event;
  return event;
}

Engine::Node* RememberAnimalsView::Grid(int level) const {
  switch (level) {
    case 1: return level3x2.Get();
    case 2: return level4x2.Get();
    case 3: return level4x3.Get();
    case 4: return level6x3.Get();
    default: return nullptr;
  }
}

std::vector<Card*> RememberAnimalsView::ActiveCards() const {
  std::vector<Card*> cards;
  for (Card* card : GetNode()->GetComponentsInChildren<Card>()) {
    if (card->GetNode()->ActiveInHierarchy()) cards.push_back(card);
  }
  return cards;
}

void RememberAnimalsView::OnModelApplied() {
  auto model = Model();
  if (!model) return;
  model->HasProgress = true;
  LoadLevel(*model);
}

void RememberAnimalsView::Repair(Common::Model::MinigameModel& model) const {
  Minigames::Progress::Shape shape;
  shape.levelCount = kLevelCount;
  shape.stepCount = [](int) { return kStepCount; };
  // A deal of this level's grid: one entry per card, every animal of it on exactly two cards.
  shape.variationsFit = [this, &model](const std::vector<int>& deal) {
    // An empty deal fits because LoadLevel then draws a new one.
    if (deal.empty()) return true;
    // The model is captured by reference, so Level is read when the test runs and not when the
    // lambda is made. A grid with six children accepts a deal of exactly six indices.
    Engine::Node* grid = Grid(model.Level);
    if (!grid || static_cast<int>(deal.size()) != grid->ChildCount()) return false;
    std::map<int, int> uses;
    for (int index : deal) {
      if (index < 0 || index >= static_cast<int>(items.size())) return false;
      ++uses[index];
    }
    // The deal {0, 2, 2, 0} passes, while {1, 1, 1, 1} fails because animal 1 lies on four cards.
    return std::all_of(uses.begin(), uses.end(), [](const auto& use) { return use.second == 2; });
  };
  // Found pairs of the kept deal, each once; without a deal nothing can be found yet.
  shape.charactersFit = [this, &model](const std::vector<std::string>& found) {
    if (found.empty()) return true;
    if (!model.Variations || model.Variations->empty()) return false;
    std::vector<std::string> dealt;
    for (int index : *model.Variations) {
      // The indices are used as they are, so the deal must have passed its own test before found
      // names are compared with it.
      const auto& sprite = items[index].sprite;
      dealt.push_back(sprite ? sprite->name : std::string());
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (found[i].empty() || std::find(dealt.begin(), dealt.end(), found[i]) == dealt.end()) return false;
      // Searches only the names before position i; reaching the end of that part means the name is
      // new. In {"cat", "dog", "cat"} the third entry is met again at position 0, so the list is
      // refused.
      if (std::find(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(i), found[i]) != found.begin() + static_cast<std::ptrdiff_t>(i)) return false;
    }
    return true;
  };
  Minigames::Progress::Repair(model, shape, "RememberAnimals");
  if (model.Background) {
    const std::string& name = *model.Background;
    // Must match what LoadLevel can draw: with nine backgrounds "0" to "8" fit, while "9" and "10"
    // do not.
    const bool fits = name.size() == 1 && name[0] >= '0' && name[0] < '0' + kBackgroundCount;
    // An empty name passes without a warning, since LoadLevel treats it like a missing one.
    if (!fits && !name.empty()) {
      Engine::Log::Warning("RememberAnimals: saved background \"" + name + "\" does not exist; a new one is drawn");
      model.Background.reset();
    }
  }
}

void RememberAnimalsView::FitGrid(Engine::Node* grid) const {
  auto* layout = grid->GetComponent<Engine::LayoutGroup>();
  if (!layout) return;
  const float minimum = layout->MinimumSize().x;
  const float root = GetNode()->Transform().Size().x;
  // Shrinks a grid that is too wide and never enlarges one: a minimum width of 1200 under a root
  // of 900 gives 0.75. Any narrower grid gets 1, which also undoes the scale of an earlier load.
  grid->Transform().SetLocalScale(minimum > root && minimum > 0 ? root / minimum : 1.0f);
}

void RememberAnimalsView::LoadLevel(Common::Model::MinigameModel& model) {
  Repair(model);
  // 1. The background.
  if (!model.Background || model.Background->empty()) {
    // The number is kept in the model, so the round shows the same background when it is loaded
    // again.
    model.Background = std::to_string(Engine::Random::Global().Range(0, kBackgroundCount));
  }
  if (Engine::Image* image = backgroundImage.Get()) {
    image->sprite = Engine::TextureCache::Instance().Load(Content::FillPlaceholders(bgImageFormat, {*model.Background}),
                                                           image->Transform().Size());
    image->color = Engine::Color::White();
  }
  // 2.–3. The grid of the level, fitted to the screen's width.
  Engine::Node* active = nullptr;
  // The grids of the other levels have to be off before the cards are collected, because
  // ActiveCards takes every card that is active in the hierarchy.
  for (int level = 1; level <= kLevelCount; ++level) {
    Engine::Node* grid = Grid(level);
    if (!grid) continue;
    const bool shown = level == model.Level;
    if (grid->ActiveSelf() != shown) grid->SetActive(shown);
    if (shown) active = grid;
  }
  if (active) FitGrid(active);
  // 4. The deal.
  std::vector<Card*> cards = ActiveCards();
  if (model.Variations && !model.Variations->empty()) {
    // Entry i belongs to the i-th active card in child order, the same order in which a new deal
    // is stored below.
    for (std::size_t i = 0; i < model.Variations->size() && i < cards.size(); ++i) {
      const AnimalItem& item = items[static_cast<std::size_t>((*model.Variations)[i])];
      cards[i]->SetAnimal(item.key, item.sprite);
    }
  } else if (!items.empty()) {
    std::vector<int> indices(items.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    // This first shuffle decides which animals take part; the stable partition keeps its random
    // order within each of its two groups.
    Common::Utils::MyExtensions::Shuffle(indices);
    // Animals whose picture is missing go last: a blank card is dealt only when there are too
    // few pictures for the grid.
    std::stable_partition(indices.begin(), indices.end(), [this](int i) { return items[static_cast<std::size_t>(i)].sprite != nullptr; });
    // Keeps one animal for every two cards, then doubles the list and shuffles it again for the
    // places. With 20 animals and 12 cards, 6 animals stay and give 12 indices, two of each.
    indices.resize(std::min(indices.size(), cards.size() / 2));
    const std::vector<int> kept = indices;
    indices.insert(indices.end(), kept.begin(), kept.end());
    Common::Utils::MyExtensions::Shuffle(indices);
    model.Variations = std::vector<int>();
    for (std::size_t i = 0; i < cards.size() && i < indices.size(); ++i) {
      model.Variations->push_back(indices[i]);
      const AnimalItem& item = items[static_cast<std::size_t>(indices[i])];
      cards[i]->SetAnimal(item.key, item.sprite);
    }
  }
  // 5.–6. The reveal, and the found pairs preset.
  StartRoutine(ShowCards(cards));
  // Raised after the deal, so listeners meet cards that already have their animals. The card
  // states are read only afterwards and include changes made during the raise.
  OnLevelLoadedEvent().Raise(model);
  // Every pair found already: the app was left between the last pair and the next round, and
  // no card could be turned any more to end the round.
  const bool allFound = !cards.empty() && std::all_of(cards.begin(), cards.end(), [](const Card* card) {
    return card->CurrentState() == Card::State::Successful;
  });
  // A grid without cards must not end a round, hence the separate test for an empty list, for
  // which all_of alone would be true.
  if (allFound) Card::OnLevelCompletedEvent().Raise(cards);
}

// Hides the cards, then enables their animators one by one in random order. The routine does not
// raise the alpha again itself. It holds Refs and tests each one after its wait, because a card
// can go away while the routine is suspended.
Engine::Routine RememberAnimalsView::ShowCards(std::vector<Card*> cards) {
  std::vector<Engine::Ref<Card>> order(cards.begin(), cards.end());
  Common::Utils::MyExtensions::Shuffle(order);
  for (const Engine::Ref<Card>& card : order) {
    if (auto* group = card->GetNode()->GetComponent<Engine::CanvasGroup>()) group->alpha = 0;
  }
  // Spreads the reveal over the same total time for any grid: 12 cards get about 0.042 seconds
  // each. The test for an empty order avoids a division by zero.
  const float interval = order.empty() ? 0 : kRevealSeconds / static_cast<float>(order.size());
  for (const Engine::Ref<Card>& card : order) {
    co_await Engine::WaitForSeconds{interval};
    if (!card) continue;
    if (Engine::Animator* animator = card->GetAnimator()) animator->SetEnabled(true);
  }
}

// Returns false and changes nothing while an earlier title still holds canShowTitle; PlaySpeechC
// gives the flag back.
bool RememberAnimalsView::ShowTitle(const std::string& animalName) {
  if (!canShowTitle) return false;
  canShowTitle = false;
  const std::string text = Common::Localization::Localization::GetValue("gameObject." + animalName, "");
  if (Engine::Text* t = title.Get()) t->text = text;
  if (Engine::Text* o = titleOutline.Get()) o->text = text;
  if (Engine::Animator* animator = titleAnimator.Get()) {
    animator->Rebind();
    animator->SetTrigger("Show");
  }
  StartRoutine(PlaySpeechC(Minigames::SpeechPath(speechFormat, animalName)));
  return true;
}

// The path is taken by value because the routine outlives the temporary string ShowTitle passes
// in.
Engine::Routine RememberAnimalsView::PlaySpeechC(std::string path) {
  auto clip = Engine::AssetCatalog::Instance().Load<Engine::AudioClip>(path);
  co_await Engine::WaitForSeconds{kSpeechDelay};
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySpeech(clip);
  // Set even without a sound manager, or no further title could be shown. It follows the start of
  // the speech, not its end.
  canShowTitle = true;
}

// The name has to be that of the card's sprite, not the item's key, because Repair compares the
// kept names with sprite names.
void RememberAnimalsView::CommitCard(const std::string& name) {
  auto model = Model();
  if (!model) return;
  if (!model->Characters) model->Characters.emplace();
  model->Characters->push_back(name);
}

void RememberAnimalsView::NextLevel(int step) {
  auto model = Model();
  auto* models = Common::Model::ModelManager::Instance();
  if (!model || !models) return;
  // Step 0 moves up a level and stops at the last: level 3 becomes 4, and 4 stays 4. Any other
  // step keeps the level.
  if (step == 0) model->Level = std::min(model->Level + 1, kLevelCount);
  // The deal, the background and the found names are not carried over to the new model.
  auto next = std::make_shared<Common::Model::MinigameModel>();
  next->HasProgress = true;
  next->Level = model->Level;
  next->Step = step;
  auto* controller = GetNode()->GetComponent<MinigameControllerBase>();
  if (controller) models->AppModel.SetMinigame(controller->Name(), next);
}

}  // namespace Pebblix::Scene::MinigameScene
