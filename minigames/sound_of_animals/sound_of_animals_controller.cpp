/*
 * Connects icon taps to the photo preview and decides when the help hand appears and where it
 * goes. Taps arrive through a static event and scrolls through a callback, and both restart the
 * idle count that OnUpdate keeps. When the count runs out the help animation is started, and its
 * own start and stop events come back by name through InvokeOperation to switch the hand between
 * the chosen icon and its resting place.
 */
#include "minigames/sound_of_animals/sound_of_animals_controller.h"

#include <cmath>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/widgets/scroll_rect.h"
#include "minigames/base/help_hand.h"
#include "minigames/sound_of_animals/animal_icon.h"
#include "minigames/sound_of_animals/animal_preview.h"
#include "minigames/sound_of_animals/animated_scroll.h"
#include "minigames/sound_of_animals/sound_of_animals_clips.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

namespace Help = Minigames::Help;
using Minigames::MinigameItem;
using Minigames::SoundOfAnimals::AnimalIcon;

// Built once, on the first call, and shared afterwards. A tap on a key without an entry opens
// nothing, so a new icon in the strip needs a row here as well.
const std::map<std::string, MinigameItem>& SoundOfAnimalsController::animals() {
  static const std::map<std::string, MinigameItem> table = [] {
    const std::pair<const char*, int> photos[] = {
        {"cat", 5},       {"dog", 5},       {"cock", 3},     {"cow", 3},       {"lion", 3},     {"horse", 4},
        {"duck", 5},      {"frog", 3},      {"elephant", 3}, {"owl", 4},       {"donkey", 3},   {"mouse", 3},
        {"bee", 3},       {"panda", 3},     {"parrot", 3},   {"penguin", 3},   {"pig", 3},      {"snake", 5},
        {"sheep", 3},     {"rabbit", 3},    {"shark", 3},    {"squirrel", 3},  {"turtle", 3},   {"whale", 2},
        {"wolf", 3},      {"zebra", 3},     {"bear", 5},     {"tiger", 3},     {"beaver", 5},   {"butterfly", 5},
        {"fox", 3},       {"deer", 5},      {"goat", 5},     {"goose", 3},     {"hedgehog", 3}, {"hippo", 3},
        {"monkey", 5},    {"octopus", 2},   {"rhinoceros", 3}, {"snail", 2},   {"stork", 3},    {"walrus", 3}};
    std::map<std::string, MinigameItem> items;
    for (const auto& [key, count] : photos) items.emplace(key, MinigameItem(key, count));
    return items;
  }();
  return table;
}

const SceneClass* SoundOfAnimalsController::ControllerClass() const {
  static const SceneClass* type = SceneClasses::Find("SoundOfAnimalsController");
  return type;
}

// The click event is static and the callback holds this, so the subscription has to be undone in
// OnReleaseResource, or the event would go on calling a released controller.
void SoundOfAnimalsController::OnCreate() {
  MinigameController<SoundOfAnimalsView>::OnCreate();
  AnimalIcon::OnAnimalIconClickEvent.Subscribe(this, [this](const std::string& key) { OnAnimalIconClick(key); });
}

void SoundOfAnimalsController::OnReleaseResource() {
  AnimalIcon::OnAnimalIconClickEvent.Unsubscribe(this);
  MinigameController<SoundOfAnimalsView>::OnReleaseResource();
}

void SoundOfAnimalsController::OnStart() {
  MinigameController<SoundOfAnimalsView>::OnStart();
  SoundOfAnimalsView* view = View();
  // The resting place is read before OnUpdate begins to ease the hand, since afterwards the
  // position would already be a moved one.
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) handOriginalPos = hand->Transform().Position();
}

void SoundOfAnimalsController::OnUpdate() {
  SoundOfAnimalsView* view = View();
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) {
    Help::EaseHand(hand, helpHandIsActive ? iconPos : handOriginalPos, kHandRate);
  }
  if (!helpDue) return;
  idleSeconds += Engine::Time::DeltaTime();
  // The count goes back to zero whether or not the help starts. If TryStart returns false, helpDue
  // stays true and the next attempt comes after another 8 seconds; if it returns true, counting
  // stops until StopHelp.
  if (idleSeconds >= kHelpAfterSeconds) {
    idleSeconds = 0;
    // Once per pause of the child: a screen left alone comes to rest.
    helpDue = !Help::TryStart(helpAnimator.Get(), !helpHandIsActive);
  }
}

void SoundOfAnimalsController::StopHelp() {
  idleSeconds = 0;
  helpDue = true;
  Help::Stop(helpAnimator.Get());
}

void SoundOfAnimalsController::OnAnimalIconClick(const std::string& key) {
  // The help is put away before the lookup, so even a tap that opens no preview counts as
  // activity.
  StopHelp();
  auto item = animals().find(key);
  if (item == animals().end() || !animalPreview) return;
  animalPreview->Show(item->second.Name(), item->second.VariationCount());
}

void SoundOfAnimalsController::OnScrollValueChanged() {
  // The drift moves the strip every frame; only the child's own scrolls put the help away.
  if (animatedScroll && animatedScroll->Drifted()) return;
  StopHelp();
}

// Scans the icons for the smallest distance of x from 0, the middle of the screen. Returns nullptr
// when the view, the strip or its icons are missing.
Engine::Node* SoundOfAnimalsController::HelpTarget() const {
  SoundOfAnimalsView* view = View();
  Engine::ScrollRect* strip = view ? view->IconStrip.Get() : nullptr;
  Engine::Node* content = strip ? strip->content.Get() : nullptr;
  if (!content || content->ChildCount() == 0) return nullptr;
  Engine::Node* best = content->Child(0);
  float bestDistance = std::fabs(best->Transform().Position().x);
  for (int i = 1; i < content->ChildCount(); ++i) {
    Engine::Node* icon = content->Child(i);
    const float distance = std::fabs(icon->Transform().Position().x);
    // The random draw is made only on an exact tie, as with icons at -150 and 150, so that neither
    // side is always preferred.
    if (distance < bestDistance || (distance == bestDistance && Engine::Random::Global().Range(0, 2) == 0)) {
      best = icon;
      bestDistance = distance;
    }
  }
  return best;
}

// The target is taken once per run of the animation. The hand keeps to this position even if the
// strip moves on, and with no icon it stays at rest.
void SoundOfAnimalsController::OnHelpAnimationStarted() {
  Engine::Node* icon = HelpTarget();
  if (!icon) return;
  iconPos = icon->Transform().Position();
  helpHandIsActive = true;
}

void SoundOfAnimalsController::OnHelpAnimationStoped() { helpHandIsActive = false; }

const Minigames::OperationTable<SoundOfAnimalsController>& SoundOfAnimalsController::Operations() {
  namespace Events = Minigames::SoundOfAnimals::Clips::Events;
  // The keys are the names the clips raise, so an event renamed in the clips has to keep matching
  // a row here.
  static const Minigames::OperationTable<SoundOfAnimalsController> table{
      {Events::kHelpStarted, &SoundOfAnimalsController::OnHelpAnimationStarted},
      {Events::kHelpStopped, &SoundOfAnimalsController::OnHelpAnimationStoped},
      {"OnBackToMainMenuButtonClick", &SoundOfAnimalsController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool SoundOfAnimalsController::InvokeOperation(const std::string& name) {
  // Names that this table does not handle go on to the base class.
  return Operations().Invoke(*this, name) || MinigameController<SoundOfAnimalsView>::InvokeOperation(name);
}

}  // namespace Pebblix::Scene::MinigameScene
