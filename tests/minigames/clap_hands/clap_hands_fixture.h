// Clap Hands in the whole app (GameTest): a saved match as animals, roles, hits and false alarms,
// the choice of the animals by taps, and finders for each side's paw, buttons and chain.
#pragma once
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/platform/services/device_services.h"
#include "engine/widgets/button.h"
#include "engine/widgets/paged_scroll_rect.h"
#include "minigames/clap_hands/clap_hands_clips.h"
#include "minigames/clap_hands/clap_hands_controller.h"
#include "minigames/clap_hands/paw.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::ClapHands::Testing {

using Scene::MinigameScene::ClapHandsController;
using Scene::MinigameScene::ClapHandsView;

constexpr const char* kScene = "ClapHandsScene";

struct Match {
  std::string left = "bear";
  std::string right = "fox";
  std::vector<int> variations{0, 0, 0, 0};
  int variationIndex = 0;
};

class ClapHandsTest : public Minigames::Testing::GameTest {
 protected:
  ClapHandsTest() : GameTest(kScene, "ClapHandsController") {}

  void SetMatch(const Match& match) {
    auto model = Model();
    model->HasProgress = true;
    model->Characters = std::vector<std::string>{match.left, match.right};
    model->Variations = match.variations;
    model->VariationIndex = match.variationIndex;
  }
  void OpenGame() {
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
  }
  // Both players choose by taps, the selectors turned to the animals first; then the 2.5 s
  // transition to the match.
  void Choose(const std::string& left, const std::string& right) {
    ChooseSide(true, left);
    ChooseSide(false, right);
    app->RunSeconds(3);
  }
  void ChooseSide(bool left, const std::string& key) {
    ClapHandsView* view = View();
    const auto& names = view->animalNames;
    const int page = static_cast<int>(std::find(names.begin(), names.end(), key) - names.begin());
    (left ? view->leftScrollSnap : view->rightScrollSnap)->GoToPage(page, false);
    app->RunFrames(2);
    TapNode((left ? view->leftSelectButton : view->rightSelectButton)->GetNode());
    app->RunFrames(2);
  }

  ClapHandsController* Controller() const { return Find<ClapHandsController>(); }
  ClapHandsView* View() const { return Controller() ? Controller()->View() : nullptr; }
  Paw* PawOf(bool left) const { return (left ? Controller()->leftSidePaw : Controller()->rightSidePaw).Get(); }
  Engine::Node* AttackButton(bool left) const { return PawOf(left)->attackButton->GetNode(); }
  Engine::Node* AvoidButton(bool left) const { return PawOf(left)->avoidAttackButton->GetNode(); }
  Engine::Node* Chain(bool left) const { return PawOf(left)->shackleAnimator->GetNode(); }
  bool Shown(const Engine::Node* node) const { return node && node->ActiveInHierarchy(); }
  // The tufts each side has lost and its false alarms, as saved.
  std::vector<int> Saved() const { return Model()->Variations.value_or(std::vector<int>{}); }

  // A strike of the attacker that reaches the other paw.
  void Strike(bool left) {
    TapNode(AttackButton(left));
    app->RunSeconds(Clips::kStrikeArrivesAt + 0.1f);
  }
  // The defender pulls away with no strike coming, and waits until its button is back.
  void FalseAlarm(bool left) {
    TapNode(AvoidButton(left));
    app->RunSeconds(Paw::kButtonPauseSeconds + 0.15f);
  }
  int Vibrations() const {
    auto* services = Engine::Platform::DeviceServices::Current();
    auto* fake = services ? dynamic_cast<Engine::Platform::FakeVibrator*>(services->vibrator.get()) : nullptr;
    return fake ? fake->count : -1;
  }
};

}  // namespace Pebblix::Minigames::ClapHands::Testing
