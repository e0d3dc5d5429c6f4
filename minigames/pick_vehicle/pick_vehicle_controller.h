// PickVehicleController: runs a round on the card games' controller — the help hand that shows
// by itself and carries a copy of the right vehicle to the outline (growing as the vehicle
// would), the failure hints, and the won round: title, praise, the vehicle's own animation and
// sound, falling vehicles and the reload with the next vehicle of the cycle.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/operation_table.h"
#include "minigames/cards/card_game_controller.h"
#include "minigames/pick_vehicle/item.h"
#include "minigames/pick_vehicle/pick_vehicle_view.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class PickVehicleController
    : public Minigames::Cards::CardGameController<PickVehicleView, Minigames::PickVehicle::Item> {
 public:
  // The copy starts at 0.9 of the vehicle as it waits (0.3 of full size) and grows to full size.
  static constexpr float kGhostStartScale = 0.9f * Minigames::PickVehicle::Item::kSmallest;
  static constexpr float kHelpItemScale = 3.3333f;
  static constexpr float kGhostScaleRate = 10;
  static constexpr float kBetweenHides = 0.2f;
  static constexpr float kAfterPraise = 1;
  static constexpr float kFinalAnimationSeconds = 3;
  static constexpr float kBeforeRain = 1;
  static constexpr float kRainSeconds = 4;
  static constexpr float kBeforeReload = 3;

  PickVehicleController() : CardGameController(kGhostStartScale) {}

  // Scene content.
  std::shared_ptr<Engine::AudioClip> complete1Clip;
  std::shared_ptr<Engine::AudioClip> complete2Clip;
  Engine::Ref<Engine::Animator> finalAnimator;

  const SceneClass* ControllerClass() const override;
  void OnHelpAnimationStarted() override;
  // A failure hint besides the drop sound.
  void PlayDragEnd();

  static const Minigames::OperationTable<PickVehicleController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  void OnItemSuccessfullyPlaced(Minigames::PickVehicle::Item& item);
  Engine::Routine CompleteStepC(Engine::Ref<Minigames::PickVehicle::Item> item);
};

}  // namespace Pebblix::Scene::MinigameScene
