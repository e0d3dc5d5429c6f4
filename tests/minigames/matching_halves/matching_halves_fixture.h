// Matching Halves in the whole app (GameTest): finders for the place, the row and its pictures,
// and the round's moments (the row filled, the next round loaded).
#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "minigames/matching_halves/initial_place.h"
#include "minigames/matching_halves/item.h"
#include "minigames/matching_halves/matching_halves_controller.h"
#include "minigames/matching_halves/place.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::MatchingHalves::Testing {

using Scene::MinigameScene::MatchingHalvesController;
using Scene::MinigameScene::MatchingHalvesView;
using HelpHandState = MatchingHalvesController::HelpHandState;

class MatchingHalvesTest : public Minigames::Testing::GameTest {
 protected:
  MatchingHalvesTest() : GameTest("MatchingHalvesScene", "MatchingHalvesController") {}

  Engine::Testing::TestApp::Options AppOptions() const override {
    auto options = GameTest::AppOptions();
    options.width = width;
    options.height = height;
    return options;
  }

  MatchingHalvesController* Controller() const { return Find<MatchingHalvesController>(); }
  MatchingHalvesView* View() const { return Controller() ? Controller()->View() : nullptr; }
  MatchingHalves::Place* ThePlace() const { return View() ? View()->Place.Get() : nullptr; }
  Engine::Node* PlaceImage() const { return ThePlace()->silhouetteImage->GetNode(); }
  Engine::Animator* Help() const { return Controller()->HelpAnimator(); }
  bool HelpLocked() const { return Help()->GetBool(MatchingHalvesController::kLockedBool); }

  std::vector<InitialPlace*> Spots() const {
    std::vector<InitialPlace*> spots;
    for (const auto& spot : View()->InitialPlaces) spots.push_back(spot.Get());
    return spots;
  }
  // The picture of each spot, in row order (nullptr where the place took it).
  std::vector<Item*> RowItems() const {
    std::vector<Item*> items;
    for (InitialPlace* spot : Spots()) items.push_back(spot->SpotItem());
    return items;
  }
  std::string RightKey() const { return ThePlace()->silhouetteImage->sprite->name; }
  bool Fits(const Item* item) const { return item && ThePlace()->ComparableWithItem(*item); }
  Item* RightItem() const {
    for (Item* item : RowItems()) {
      if (Fits(item)) return item;
    }
    return nullptr;
  }
  Item* WrongItem() const {
    for (Item* item : RowItems()) {
      if (item && !Fits(item)) return item;
    }
    return nullptr;
  }

  // From the menu, as a tile does, stopping as the game's scene wakes (its row fills 0.5 s later).
  void OpenBeforeTheRowFills() {
    Scene::SceneLoader::LoadScene(Scene::SceneClasses::Find(controllerClass), true);
    ASSERT_TRUE(RunUntilScene(scene, 10));
    ASSERT_TRUE(Controller());
    ASSERT_FALSE(View()->RightItemPlace());
  }
  // From the menu into a round whose row has appeared and takes input.
  void OpenRound() {
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
    ASSERT_TRUE(RunUntilRowTakesInput());
    Played();
  }
  bool RunUntilRowTakesInput(float seconds = 4) {
    return app->RunUntil(
        [&] {
          if (!Controller() || HelpLocked()) return false;
          for (Item* item : RowItems()) {
            if (!item || item->waitingForAppear) return false;
          }
          return true;
        },
        seconds);
  }
  // The scene loaded again: a new controller whose row takes input.
  bool RunUntilNextRound(const MatchingHalvesController* old, float seconds = 8) {
    return app->RunUntil([&] { return Controller() && Controller() != old; }, seconds) && RunUntilRowTakesInput();
  }
  void DragToPlace(const Item* item, int finger = 0) { DragNode(item->GetNode(), PlaceImage(), 0.4f, finger); }
  bool UnderItsSpot(const Item* item) const {
    const Engine::Node* parent = item->GetNode()->Parent();
    return parent && parent->GetComponent<InitialPlace>();
  }

  int width = 480;
  int height = 270;
};

}  // namespace Pebblix::Minigames::MatchingHalves::Testing
