// WorldOfAnimalsController: the continent menu's buttons, the sounds of the game, the help hand
// (from the offered animal to its place, carrying a translucent copy) and the end of a continent:
// a rain of animals, then the next continent in a fresh scene. The help and level animators sit
// on the controller's node, so that their events reach it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/world_of_animals/world_of_animals_view.h"

namespace Engine {
class Animator;
class AudioClip;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::WorldOfAnimals {
class AnimalItem;
class InitialPlace;
}  // namespace Pebblix::Minigames::WorldOfAnimals

namespace Pebblix::Scene::MinigameScene {

enum class HelpHandState { Hidden = 0, GotoAnimal = 1, GotoPlace = 2 };

class WorldOfAnimalsController : public MinigameController<WorldOfAnimalsView> {
 public:
  // The hand's per-frame easing.
  static constexpr float kGotoAnimalRate = 4;
  static constexpr float kGotoPlaceRate = 3;
  static constexpr float kHiddenRate = 4;
  // The pressed continent button.
  static constexpr float kFlyRate = 3;
  static constexpr float kFlyScale = 2;
  static constexpr float kFlyPause = 0.3f;
  static constexpr float kGrowRate = 4;
  static constexpr float kGrowScale = 7;
  // The end of a continent.
  static constexpr float kCompleteDelay = 1;
  static constexpr float kCompleteAnimationSeconds = 2;
  static constexpr float kRainSeconds = 4;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  Engine::Ref<Engine::Animator> levelAnimator;
  std::shared_ptr<Engine::AudioClip> dragStartClip;
  std::shared_ptr<Engine::AudioClip> dragEndClip;
  std::shared_ptr<Engine::AudioClip> successClip;
  std::shared_ptr<Engine::AudioClip> appearanceClip;
  std::shared_ptr<Engine::AudioClip> completeClip;
  Engine::Ref<Minigames::WorldOfAnimals::InitialPlace> initialPlace;

  HelpHandState helpHandState = HelpHandState::Hidden;
  Engine::Ref<Minigames::WorldOfAnimals::AnimalItem> activeAnimal;
  Engine::Vec2 activeAnimalPos;
  Engine::Vec2 activePlacePos;
  Engine::Vec2 handOriginalPos;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return helpAnimator.Get(); }

  void OnMenuButtonClick(Engine::Node* button);
  void OnLevelComplete();
  void PlayDragStart();
  void PlayDragEnd();
  void PlaySuccess();

  // "Locked" as the sum of its reasons: a finger on an animal (each finger for itself), an animal
  // being shown, the map moving on.
  void HoldHelp(int pointerId);
  void ReleaseHelp(int pointerId);
  void SetHelpBusy(bool busy);
  void StopHelp();

  void OnHelpButtonClick();
  void OnHelpAnimationStarted();
  void OnHelpAnimationGotoPlace();
  void OnHelpAnimationHidden();
  void OnHelpAnimationStoped();
  void HelpHandSetHidden();
  void UpdateHand();

  static const Minigames::OperationTable<WorldOfAnimalsController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  Engine::Routine AnimatePressedMenuButtonC(Engine::Ref<Engine::Node> button, std::function<void()> completeCallback);
  Engine::Routine LevelCompleteC();

  Minigames::Help::HelpLock helpLock;
  bool completing = false;
};

}  // namespace Pebblix::Scene::MinigameScene
