/*
 * Connects the pages' finds to the ticks, sounds, view and book, and steers the help hand. The
 * hand is a small state machine: a help click picks a pair and sets GotoItem1, clip events move it
 * on to GotoItem2 and back to Hidden, and OnUpdate steers towards the target of the current state
 * each frame. Missing scene parts are skipped, so each step works without the others.
 */
#include "minigames/spot_the_difference/spot_the_difference_controller.h"

#include <vector>

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "minigames/base/help_hand.h"
#include "minigames/spot_the_difference/book_controller.h"
#include "minigames/spot_the_difference/difference.h"
#include "minigames/spot_the_difference/progress_ticks.h"
#include "minigames/spot_the_difference/spot_the_difference_clips.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Scene::MinigameScene {

using Minigames::SpotTheDifference::Difference;
namespace Help = Minigames::Help;

const SceneClass* SpotTheDifferenceController::ControllerClass() const {
  // Looked up on the first call and kept for all later ones.
  static const SceneClass* type = SceneClasses::Find("SpotTheDifferenceController");
  return type;
}

void SpotTheDifferenceController::OnCreate() {
  MinigameController<SpotTheDifferenceView>::OnCreate();
  helpAnimatorInUse = helpAnimator;
}

void SpotTheDifferenceController::OnStart() {
  // The base start applies the saved model, which shows the saved spread.
  MinigameController<SpotTheDifferenceView>::OnStart();
  // A builder wires the scene after the controller was created.
  if (!helpAnimatorInUse) helpAnimatorInUse = helpAnimator;
  SpotTheDifferenceView* view = View();
  // The rest position is read before any update steers the hand, because the Hidden state sends it
  // back here.
  if (Engine::Image* hand = view ? view->HandImage.Get() : nullptr) handOriginalPos = hand->Transform().Position();
  auto model = GameModel();
  if (model && model->Numbers && progressTicks) {
    // One tick is checked per saved number, so three saved pairs leave ticks 0 to 2 checked and
    // the next find checks tick 3.
    for (std::size_t i = 0; i < model->Numbers->size(); ++i) progressTicks->ShowTick();
  }
}

void SpotTheDifferenceController::OnUpdate() {
  SpotTheDifferenceView* view = View();
  // Each row gives a state, the position to head for and the easing rate.
  Help::SteerHand(view ? view->HandImage.Get() : nullptr, helpHandState,
                  {{HelpHandState::Hidden, handOriginalPos, kHiddenRate},
                   {HelpHandState::GotoItem1, activeItemPos1, kGotoItem1Rate},
                   {HelpHandState::GotoItem2, activeItemPos2, kGotoItem2Rate}});
}

void SpotTheDifferenceController::OnHelpButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  // A new round is asked for only with the hand at rest, and the targets are chosen only if the
  // animation really started.
  if (Help::TryStart(HelpAnimator(), helpHandState == HelpHandState::Hidden)) OnHelpAnimationStarted();
}

void SpotTheDifferenceController::OnHelpAnimationStarted() {
  SpotTheDifferenceView* view = View();
  const std::vector<Difference*> spots = Difference::SpotsUnder(view ? view->LevelWrap.Get() : nullptr);
  std::vector<Difference*> unfound;
  for (Difference* spot : spots) {
    if (!spot->Found()) unfound.push_back(spot);
  }
  // With nothing left to find, or with no partner below, the state stays Hidden and the hand keeps
  // its rest position as target.
  if (unfound.empty()) return;
  Difference* item1 = unfound[Engine::Random::Global().Range(0, static_cast<int>(unfound.size()))];
  // The partner is searched among all spots, not just the unfound ones.
  Difference* item2 = Difference::PartnerOf(item1, spots);
  if (!item2) return;
  helpHandState = HelpHandState::GotoItem1;
  // Positions are taken once per round, so the hand does not follow a spot that moves afterwards.
  activeItemPos1 = item1->Transform().Position();
  activeItemPos2 = item2->Transform().Position();
}

void SpotTheDifferenceController::OnHelpAnimationGotoItem2() {
  Help::Advance(helpHandState, HelpHandState::GotoItem1, HelpHandState::GotoItem2);
}
// These three set Hidden whatever the state was, so the events at 2.9 s and 3.4 s of one clip can
// both arrive without harm.
void SpotTheDifferenceController::OnHelpAnimationHidden() { helpHandState = HelpHandState::Hidden; }
void SpotTheDifferenceController::OnHelpAnimationStoped() { helpHandState = HelpHandState::Hidden; }
void SpotTheDifferenceController::HelpHandSetHidden() { helpHandState = HelpHandState::Hidden; }

const Minigames::OperationTable<SpotTheDifferenceController>& SpotTheDifferenceController::Operations() {
  namespace Events = Minigames::SpotTheDifference::Clips::Events;
  static const Minigames::OperationTable<SpotTheDifferenceController> table{
      {Events::kGotoItem2, &SpotTheDifferenceController::OnHelpAnimationGotoItem2},
      {Events::kHidden, &SpotTheDifferenceController::OnHelpAnimationHidden},
      {Events::kStopped, &SpotTheDifferenceController::OnHelpAnimationStoped},
      {Events::kSetHidden, &SpotTheDifferenceController::HelpHandSetHidden},
      {"OnHelpButtonClick", &SpotTheDifferenceController::OnHelpButtonClick},
      {"OnBackToMainMenuButtonClick", &SpotTheDifferenceController::OnBackToMainMenuButtonClick},
  };
  return table;
}

bool SpotTheDifferenceController::InvokeOperation(const std::string& name) {
  // The own table is tried first; a name it does not handle goes to the base class.
  return Operations().Invoke(*this, name) || MinigameController<SpotTheDifferenceView>::InvokeOperation(name);
}

void SpotTheDifferenceController::PlaySuccess() {
  if (progressTicks) progressTicks->ShowTick();
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(successClip);
}

// Only a change of the number of pairs plays the strip animation and the level-up sound; the view
// is asked for the next spread in both cases. Returns nullptr without a view.
Engine::Node* SpotTheDifferenceController::NextLevel(bool changeNumber) {
  if (changeNumber) {
    if (progressTicks) progressTicks->StartChangeLevelAnimation();
    if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(levelUpClip);
  }
  SpotTheDifferenceView* view = View();
  return view ? view->NextLevel(changeNumber) : nullptr;
}

void SpotTheDifferenceController::NextPage(Engine::Image* left, Engine::Image* right, bool nextLevel) {
  if (progressTicks) progressTicks->StartAccentTicksAnimation(nextLevel);
  // The turning page gets its pictures before the book starts to turn, otherwise the turn could
  // begin with the faces of the previous one.
  if (SpotTheDifferenceView* view = View()) view->UpdateAnimPages(left, right);
  if (bookController) bookController->NextPage();
}

}  // namespace Pebblix::Scene::MinigameScene
