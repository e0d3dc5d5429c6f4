// WhatComesNextController: runs a pattern on the card games' controller — the fireworks and the
// reload with the next pattern, the falling pictures after the fifth; the help hand goes from
// the right card to the question mark. The help animator sits on the controller's node, so that
// its events reach the controller.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/operation_table.h"
#include "minigames/cards/card_game_controller.h"
#include "minigames/what_comes_next/item.h"
#include "minigames/what_comes_next/what_comes_next_view.h"

namespace Pebblix::Scene::MinigameScene {

class WhatComesNextController
    : public Minigames::Cards::CardGameController<WhatComesNextView, Minigames::WhatComesNext::Item> {
 public:
  static constexpr float kGhostScale = 1;
  static constexpr float kBeforeFireworks = 1;
  static constexpr float kAfterFireworks = 1;
  static constexpr float kBetweenHides = 0.1f;
  static constexpr float kBeforeReload = 1;
  static constexpr float kBeforeRain = 1;
  static constexpr float kRainSeconds = 5;

  WhatComesNextController() : CardGameController(kGhostScale) {}

  // Scene content: the level's celebration ("Complete"), disabled until used.
  Engine::Ref<Engine::Animator> levelAnimator;

  const SceneClass* ControllerClass() const override;
  void OnHelpAnimationStarted() override;

  static const Minigames::OperationTable<WhatComesNextController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnReleaseResource() override;

 private:
  void OnItemSuccessfullyPlaced();
  Engine::Routine CompleteStepC();
  Engine::Routine LevelCompleteC();
};

}  // namespace Pebblix::Scene::MinigameScene
