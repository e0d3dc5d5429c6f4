/*
 * Runs a matching game on two looping strips of animal pages. GenAnimals plans the pages, loads
 * their pictures and raises one event per page, which the pages of both strips pick up. When a
 * strip's snap ends, the controller compares the two page numbers; a match is stored in
 * successfulSprite and shown by the success panel. The panel's end calls GenAnimals again, which
 * keeps the stored animal on its page, replaces the rest and moves the strips apart. The help hand
 * is separate: animation events and button clicks switch its state, and OnUpdate steers it
 * accordingly.
 */
#include "minigames/collect_animals/collect_animals_controller.h"

#include <numeric>

#include "common/sound/sound_manager.h"
#include "common/utils/my_extensions.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/paged_scroll_rect.h"
#include "minigames/base/operation_table.h"
#include "minigames/collect_animals/animal_page.h"
#include "minigames/collect_animals/collect_animals_clips.h"
#include "minigames/collect_animals/page_plan.h"
#include "minigames/collect_animals/success_handler.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

namespace Help = Minigames::Help;
using Minigames::CollectAnimals::AnimalPage;

// Static, so a raise reaches the pages of both strips without the controller knowing them.
Engine::Event<int, const std::string&, const std::shared_ptr<Engine::Sprite>&> CollectAnimalsController::OnSpriteLoaded;

const std::vector<std::string>& CollectAnimalsController::animalNames() {
  static const std::vector<std::string> names{
      "blackbuck", "bear",   "beaver",   "bird-1",     "bird-2", "bird-3", "bird-4",   "bird-5", "buffalo",
      "camel",     "cow",    "deer",     "dog",        "eagle-1", "eagle-2", "echidna", "elephant", "elk",
      "fish",      "fox",    "gorilla",  "gull",       "hedgehog", "hippo", "horse",   "lion",   "mouse",
      "panda",     "pig",    "polar-bear", "quokka",   "raccoon", "rhinoceros", "cock", "sheep", "sloth",
      "snail",     "snake",  "tiger",    "turtle",     "woodpecker", "zebra", "zebu"};
  return names;
}

// Puts the name in place of "{0}": "fox" gives the file "collect-animals-fox-x@3x~iphone" below
// `path`. The format must contain "{0}", since replace throws when find has no match.
std::string CollectAnimalsController::PicturePath(const std::string& name) {
  std::string file = filenameFormat;
  file.replace(file.find("{0}"), 3, name);
  return std::string(path) + file;
}

// Turns numbered variants into the one word that is spoken: "bird-3" gives "bird", "eagle-1" gives
// "eagle". The hyphen belongs to the tested prefix, and other names such as "polar-bear" come back
// whole.
std::string CollectAnimalsController::GetAnimalNameFromPageName(const std::string& pageName) {
  for (const char* group : {"bird", "eagle"}) {
    const std::string prefix = std::string(group) + "-";
    if (pageName.rfind(prefix, 0) == 0) return group;
  }
  return pageName;
}

// The lookup runs once and its result is kept, even a null one, so the class has to be registered
// before the first call.
const SceneClass* CollectAnimalsController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("CollectAnimalsController");
  return type;
}

void CollectAnimalsController::OnCreate() {
  MinigameController<CollectAnimalsView>::OnCreate();
  const int names = static_cast<int>(animalNames().size());
  // A refill must find a new animal for every page but the collected one's, so a strip has
  // fewer pages than there are names.
  if (maxAnimals >= names) Engine::Log::Warning("maxAnimals > animalNames.Length");
  const std::optional<int> pages = Minigames::CollectAnimals::UsablePageCount(maxAnimals, names);
  if (!pages) {
    Engine::Log::Warning("maxAnimals < 3");
    active = false;
    return;
  }
  // From here on maxAnimals is the usable count, the range for random pages and the loop length
  // for the help hand.
  maxAnimals = *pages;
  loadedSprites.clear();
  CollectAnimalsView* view = View();
  if (view && view->TopScrollSnap && view->BottomScrollSnap) {
    // The strips start on different pages, so the game doesn't open with a match. Drawing again
    // until they differ needs at least two pages, or the loop would never end.
    const int top = Engine::Random::Global().Range(0, maxAnimals);
    int bottom = top;
    while (bottom == top) bottom = Engine::Random::Global().Range(0, maxAnimals);
    view->TopScrollSnap->startPage = top;
    view->BottomScrollSnap->startPage = bottom;
  }
  if (successHandler) {
    // The handler keeps a reference it can test instead of a bare `this`, so a late event finds
    // nothing to call.
    const Engine::Ref<CollectAnimalsController> self(this);
    successHandler->OnSuccessAnimationFinishedEvent.Subscribe(this, [self] {
      if (self) self->OnSuccessAnimationFinished();
    });
  }
}

void CollectAnimalsController::OnStart() {
  MinigameController<CollectAnimalsView>::OnStart();
  CollectAnimalsView* view = View();
  // Read before the help hand first moves, because this is the place it returns to in the Hidden
  // state.
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) handOriginalPos = hand->Transform().Position();
  if (active) GenAnimals();
}

void CollectAnimalsController::OnUpdate() {
  CollectAnimalsView* view = View();
  Help::SteerHand(view ? view->HandImage.Get() : nullptr, helpHandState,
                  {{CollectHelpState::Hidden, handOriginalPos, kHandRate}, {CollectHelpState::GotoArrow, handTarget, kHandRate}});
}

// Fills the pages from a shuffled list of names. On the first call no animal has been collected,
// so every page is open; later the collected one keeps its page, which both strips are showing at
// that moment, and its picture doesn't change before the player's eyes.
void CollectAnimalsController::GenAnimals() {
  const std::vector<std::string>& names = animalNames();
  std::vector<int> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  Common::Utils::MyExtensions::Shuffle(order);

  std::optional<Minigames::CollectAnimals::KeptAnimal> kept;
  if (successfulSprite) kept = Minigames::CollectAnimals::KeptAnimal{successfulSprite->name, successfulSprite->pageIndex};
  std::map<std::string, LoadedSprite> shown;
  // The callback tells the planner whether a name can be shown. Pictures that are already loaded
  // are reused, new ones are loaded here, and each accepted one waits in `shown` until the plan is
  // complete.
  const std::vector<std::string> plan = Minigames::CollectAnimals::PlanPages(names, order, maxAnimals, kept, [&](int page, const std::string& name) {
    if (auto it = loadedSprites.find(name); it != loadedSprites.end()) {
      shown[name] = it->second;
      return true;
    }
    auto sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(PicturePath(name));
    if (!sprite) {
      // The page takes the next name instead, so no page is left without its picture.
      Engine::Log::Warning("GenAnimals() i: " + std::to_string(page) + ", sprite: null");
      return false;
    }
    shown[name] = LoadedSprite{sprite, 0, name};
    return true;
  });
  // Put in directly, so the kept animal is found below whether or not the planner asked for it.
  if (successfulSprite) shown[successfulSprite->name] = *successfulSprite;
  // Cleared only now, since the callback above still looks up the previous pictures here.
  loadedSprites.clear();
  for (int i = 0; i < static_cast<int>(plan.size()); ++i) {
    auto it = shown.find(plan[static_cast<std::size_t>(i)]);
    if (it == shown.end()) continue;
    // The number is stored with the picture, so that an animal collected later can be kept on this
    // very page.
    it->second.pageIndex = i;
    loadedSprites[it->first] = it->second;
    OnSpriteLoaded.Raise(i, it->first, it->second.sprite);
  }
  // The first fill leaves the strips on the start pages chosen in OnCreate.
  if (successfulSprite) ScatterStrips();
}

// Sends the upper strip to a page other than its present one and the lower strip to a page other
// than the upper's new one. With both on 4, the upper may go to 7 and the lower anywhere but 7,
// even stay on 4. Fewer than two pages would make the loops endless, hence the early return.
void CollectAnimalsController::ScatterStrips() {
  CollectAnimalsView* view = View();
  if (!view || !view->TopScrollSnap || !view->BottomScrollSnap || maxAnimals < 2) return;
  Engine::Random& random = Engine::Random::Global();
  const int topNow = view->TopScrollSnap->CurrentPage();
  int top = topNow;
  while (top == topNow) top = random.Range(0, maxAnimals);
  int bottom = top;
  while (bottom == top) bottom = random.Range(0, maxAnimals);
  view->TopScrollSnap->GoToPage(top);
  view->BottomScrollSnap->GoToPage(bottom);
}

// A missing view or strip counts as not at rest, so no match is ever taken from half a scene.
bool CollectAnimalsController::StripsAtRest() const {
  CollectAnimalsView* view = View();
  if (!view) return false;
  for (const Engine::PagedScrollRect* strip : {view->TopScrollSnap.Get(), view->BottomScrollSnap.Get()}) {
    if (!strip || strip->Dragging() || strip->IsSnapping()) return false;
  }
  return true;
}

// Compares the number each page took in Awake instead of its place among the children, so a
// changed child order does no harm.
AnimalPage* CollectAnimalsController::ShownPage() const {
  CollectAnimalsView* view = View();
  Engine::PagedScrollRect* top = view ? view->TopScrollSnap.Get() : nullptr;
  Engine::Node* content = top ? top->content.Get() : nullptr;
  if (!content) return nullptr;
  for (int i = 0; i < content->ChildCount(); ++i) {
    auto* page = content->Child(i)->GetComponent<AnimalPage>();
    if (page && page->pageIndex == top->CurrentPage()) return page;
  }
  return nullptr;
}

// Called for either strip, so the strip that stops last is the one that completes a match.
void CollectAnimalsController::OnSelectionPageChangeEnd() {
  CollectAnimalsView* view = View();
  if (!active || !view || !view->TopScrollSnap || !view->BottomScrollSnap) return;
  // Both strips must rest: the end of one strip's snap may come while the other is still passing.
  if (view->TopScrollSnap->CurrentPage() != view->BottomScrollSnap->CurrentPage() || !StripsAtRest()) return;
  // A snap that ends while the panel is up must not collect the same animal again.
  if (successHandler && successHandler->Showing()) return;
  AnimalPage* page = ShownPage();
  if (!page) return;
  auto it = loadedSprites.find(page->PageName);
  if (it == loadedSprites.end()) return;
  // A copy, because GenAnimals clears loadedSprites while it still needs this entry.
  successfulSprite = it->second;
  if (successHandler) successHandler->Show(GetAnimalNameFromPageName(page->PageName), it->second.sprite);
  Help::Stop(helpAnimator.Get());
}

void CollectAnimalsController::OnSuccessAnimationFinished() {
  if (active) GenAnimals();
}

void CollectAnimalsController::OnSelectionPageChangeStart() { Help::Stop(helpAnimator.Get()); }

void CollectAnimalsController::OnSectionPageChanged() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(swipeClip);
}

void CollectAnimalsController::OnPageNavigationButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
}

void CollectAnimalsController::OnHelpButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (successHandler && successHandler->Showing()) return;
  // Starts only with the hand in its Hidden state, so a second click can't redirect a hand that is
  // on its way.
  if (Help::TryStart(helpAnimator.Get(), helpHandState == CollectHelpState::Hidden)) OnHelpAnimationStarted();
}

void CollectAnimalsController::OnHelpAnimationStarted() {
  CollectAnimalsView* view = View();
  if (!active || !view || !view->TopScrollSnap || !view->BottomScrollSnap || maxAnimals <= 0) return;
  // Forward when the upper strip's page is at most half the loop ahead of the lower one's.
  const int ahead = ((view->TopScrollSnap->CurrentPage() - view->BottomScrollSnap->CurrentPage()) % maxAnimals + maxAnimals) % maxAnimals;
  if (ahead == 0) return;
  // With 10 pages, the upper strip on 1 and the lower on 9, `ahead` is 2 and the next arrow wins;
  // on 7 and 1 it is 6, and going back 4 pages is shorter. The added maxAnimals is needed because
  // % keeps the sign: (1 - 9) % 10 is -8.
  Engine::Button* arrow = ahead * 2 <= maxAnimals ? bottomNextButton.Get() : bottomPreviousButton.Get();
  if (!arrow) return;
  // The position is taken once, at the start of the help; without an arrow the hand stays in its
  // Hidden state.
  handTarget = arrow->Transform().Position();
  helpHandState = CollectHelpState::GotoArrow;
}

// Both ends of the help, faded out or stopped early, must reset the state, or the help button
// could not start it again.
void CollectAnimalsController::OnHelpAnimationHidden() { helpHandState = CollectHelpState::Hidden; }
void CollectAnimalsController::OnHelpAnimationStoped() { helpHandState = CollectHelpState::Hidden; }

// Maps the names sent by animation events to methods. The clip names come from the shared
// constants, so the two sides can't drift apart.
const Minigames::OperationTable<CollectAnimalsController>& CollectAnimalsController::Operations() {
  namespace Events = Minigames::CollectAnimals::Clips::Events;
  static const Minigames::OperationTable<CollectAnimalsController> table{
      {Events::kHidden, &CollectAnimalsController::OnHelpAnimationHidden},
      {Events::kStopped, &CollectAnimalsController::OnHelpAnimationStoped},
      {"OnHelpButtonClick", &CollectAnimalsController::OnHelpButtonClick},
      {"OnBackToMainMenuButtonClick", &CollectAnimalsController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool CollectAnimalsController::InvokeOperation(const std::string& name) {
  // The base class is asked only when this table did not handle the name.
  return Operations().Invoke(*this, name) || MinigameController<CollectAnimalsView>::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
