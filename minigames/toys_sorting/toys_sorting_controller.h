// ToysSortingController: the sounds of the game, the help hand (from the toy in the box to a
// free slot of its colour, carrying a translucent copy) and the end of a level: a rain of toys,
// then the next level in a fresh scene. The help animator sits on the controller's node, so
// that its events reach the controller.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/toys_sorting/toys_sorting_view.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Pebblix::Minigames::ToysSorting {
class InitialPlace;
class Item;
}  // namespace Pebblix::Minigames::ToysSorting

namespace Pebblix::Scene::MinigameScene {

enum class HelpHandState { Hidden = 0, GotoItem = 1, GotoPlace = 2 };

class ToysSortingController : public MinigameController<ToysSortingView> {
 public:
  // Rates of the hand's per-frame easing.
  static constexpr float kGotoItemRate = 4;
  static constexpr float kGotoPlaceRate = 3;
  static constexpr float kHiddenRate = 4;
  // The end of a level.
  static constexpr float kCompleteDelay = 1;
  static constexpr float kRainSeconds = 7;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  Engine::Ref<Engine::Animator> levelAnimator;
  std::shared_ptr<Engine::AudioClip> dragStartClip;
  std::shared_ptr<Engine::AudioClip> dragEndClip;
  std::shared_ptr<Engine::AudioClip> successClip;
  std::shared_ptr<Engine::AudioClip> completeClip;
  Engine::Ref<Minigames::ToysSorting::InitialPlace> initialPlace;

  Engine::Ref<Minigames::ToysSorting::Item> activeItem;
  Engine::Vec2 activeItemPos;
  Engine::Vec2 activePlacePos;
  Engine::Vec2 handOriginalPos;
  HelpHandState helpHandState = HelpHandState::Hidden;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return helpAnimator.Get(); }

  void PlaySuccess();
  void PlayDragStart();
  void PlayDragEnd();
  // A finger on a toy: the help stops and stays locked until the last finger lets go.
  void HoldHelp(int pointerId);
  void ReleaseHelp(int pointerId);

  void OnHelpButtonClick();
  void OnHelpAnimationStarted();
  void OnHelpAnimationGotoPlace();
  void OnHelpAnimationHidden();
  void OnHelpAnimationStoped();
  static const Minigames::OperationTable<ToysSortingController>& Operations();
  bool InvokeOperation(const std::string& name) override;

  bool LevelCompleting() const { return completing; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  void OnInitialPlaceWasEmptied();
  Engine::Routine LevelCompleteC();
  void HideHelp();

  Minigames::Help::HelpLock helpLock;
  bool completing = false;
};

}  // namespace Pebblix::Scene::MinigameScene
