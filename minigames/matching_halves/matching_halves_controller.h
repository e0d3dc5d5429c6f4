// MatchingHalvesController: runs a round on the card games' controller — the celebration and
// the reload with a new object once the right half is placed; the help hand goes from the right
// picture to the place. The help animator sits on the controller's node, so that its events
// reach the controller.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/operation_table.h"
#include "minigames/cards/card_game_controller.h"
#include "minigames/matching_halves/item.h"
#include "minigames/matching_halves/matching_halves_view.h"

namespace Engine {
class Node;
}

namespace Pebblix::Scene::MinigameScene {

class MatchingHalvesController
    : public Minigames::Cards::CardGameController<MatchingHalvesView, Minigames::MatchingHalves::Item> {
 public:
  static constexpr float kGhostScale = 0.9f;
  // The celebration's beats.
  static constexpr float kBeforeComplete = 1;
  static constexpr float kBeforeFireworks = 0.2f;
  static constexpr float kBeforeHide = 0.5f;
  static constexpr float kBetweenSpots = 0.2f;
  static constexpr float kAfterPlaceHide = 1;

  MatchingHalvesController() : CardGameController(kGhostScale) {}

  // Scene content: the hand's goal on the place.
  Engine::Ref<Engine::Node> handHelper;

  const SceneClass* ControllerClass() const override;
  void OnHelpAnimationStarted() override;

  static const Minigames::OperationTable<MatchingHalvesController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnReleaseResource() override;

 private:
  void OnItemSuccessfullyPlaced();
  Engine::Routine CompleteStepC();
};

}  // namespace Pebblix::Scene::MinigameScene
