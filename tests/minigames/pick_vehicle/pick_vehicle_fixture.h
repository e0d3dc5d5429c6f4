// Pick Vehicle in the whole app (GameTest): finders for the outline, the start places and their
// vehicles, the round's moments, and fingers placed at exact world points.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "minigames/pick_vehicle/initial_place.h"
#include "minigames/pick_vehicle/item.h"
#include "minigames/pick_vehicle/pick_vehicle_controller.h"
#include "minigames/pick_vehicle/place.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::PickVehicle::Testing {

using Scene::MinigameScene::PickVehicleCategory;
using Scene::MinigameScene::PickVehicleController;
using Scene::MinigameScene::PickVehicleView;
using HelpHandState = PickVehicleController::HelpHandState;

class PickVehicleTest : public Minigames::Testing::GameTest {
 protected:
  PickVehicleTest() : GameTest("PickVehicleScene", "PickVehicleController") {}

  PickVehicleController* Controller() const { return Find<PickVehicleController>(); }
  PickVehicleView* View() const { return Controller() ? Controller()->View() : nullptr; }
  PickVehicle::Place* ThePlace() const { return View()->Place.Get(); }
  Engine::Node* Outline() const { return ThePlace()->outline.Get(); }
  Engine::Animator* Help() const { return Controller()->HelpAnimator(); }
  bool HelpLocked() const { return Help()->GetBool(Help::kLockedBool); }

  std::vector<Item*> Items() const {
    std::vector<Item*> items;
    for (const auto& place : View()->InitialPlaces) items.push_back(place->SlotItem());
    return items;
  }
  Item* RightItem() const {
    for (Item* item : Items()) {
      if (item && ThePlace()->ComparableWithItem(*item)) return item;
    }
    return nullptr;
  }
  Item* WrongItem() const {
    for (Item* item : Items()) {
      if (item && !ThePlace()->ComparableWithItem(*item)) return item;
    }
    return nullptr;
  }
  std::string RightKey() const { return ThePlace()->currentItemKey; }
  // The vehicle the saved cycle asks for now.
  std::string CycleKey() const {
    return View()->gameItems[(*Model()->Variations)[Model()->VariationIndex]].key;
  }

  // From the menu, stopping as the game's scene wakes (its places fill 0.5 s later).
  void OpenBeforeThePlacesFill() {
    Scene::SceneLoader::LoadScene(Scene::SceneClasses::Find(controllerClass), true);
    ASSERT_TRUE(RunUntilScene(scene, 10));
    ASSERT_TRUE(Controller());
  }
  // Straight into a round (as a reload does) and on until every vehicle takes input.
  void OpenRound() {
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
    ASSERT_TRUE(RunUntilRoundTakesInput());
    Played();
  }
  bool RunUntilRoundTakesInput(float seconds = 4) {
    return app->RunUntil(
        [&] {
          if (!Controller() || !View() || View()->InitialPlaces.empty() || HelpLocked()) return false;
          for (Item* item : Items()) {
            if (!item || item->waitingForAppear) return false;
          }
          return true;
        },
        seconds);
  }
  bool RunUntilNextRound(const PickVehicleController* old, float seconds = 20) {
    return app->RunUntil([&] { return Controller() && Controller() != old; }, seconds) && RunUntilRoundTakesInput();
  }

  Engine::Vec2 Screen(Engine::Vec2 world) const { return Engine::Camera::Main()->WorldToScreenPoint(world); }
  // A finger takes the vehicle at its middle and lets go with the picture at `world`; the last
  // move and the release come in one frame, so the drop must be judged where it happened.
  void DropAt(const Item* item, Engine::Vec2 world, int finger = 0) {
    const Engine::Vec2 from = Screen(item->Transform().Position());
    Events()->InjectPointerDown(finger, from);
    app->RunFrame();
    Events()->InjectPointerMove(finger, Screen(world + Engine::Vec2{300, 300}));
    app->RunFrame();
    Events()->InjectPointerMove(finger, Screen(world));
    Events()->InjectPointerUp(finger, Screen(world));
    app->RunFrame();
  }
  bool UnderItsPlace(const Item* item) const {
    const Engine::Node* parent = item->GetNode()->Parent();
    return parent && parent->GetComponent<InitialPlace>();
  }
};

}  // namespace Pebblix::Minigames::PickVehicle::Testing
