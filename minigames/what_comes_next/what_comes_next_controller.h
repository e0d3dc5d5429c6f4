// WhatComesNextController: runs a pattern — the help lock while the row fills and while a card is
// held, the sounds of drops, the fireworks and the reload with the next pattern, the falling
// pictures after the fifth, and the help hand, which carries a translucent copy of the right card
// to the question mark. The help animator sits on the controller's node, so that its events
// reach the controller.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/what_comes_next/what_comes_next_view.h"

namespace Engine {
class Animator;
class AudioClip;
class Image;
}  // namespace Engine

namespace Pebblix::Minigames {
class FireworksController;
namespace WhatComesNext {
class Item;
}
}  // namespace Pebblix::Minigames

namespace Pebblix::Scene::MinigameScene {

class WhatComesNextController : public MinigameController<WhatComesNextView> {
 public:
  enum class HelpHandState { Hidden = 0, GotoItem = 1, GotoPlace = 2 };

  static constexpr const char* kLockedBool = Minigames::Help::kLockedBool;
  static constexpr float kGotoItemRate = 4;
  static constexpr float kGotoPlaceRate = 3;
  static constexpr float kHiddenRate = 4;
  static constexpr float kGhostScale = 1;
  static constexpr float kBeforeFireworks = 1;
  static constexpr float kAfterFireworks = 1;
  static constexpr float kBetweenHides = 0.1f;
  static constexpr float kBeforeReload = 1;
  static constexpr float kBeforeRain = 1;
  static constexpr float kRainSeconds = 5;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  Engine::Ref<Engine::Animator> levelAnimator;
  std::shared_ptr<Engine::AudioClip> dragEndClip;
  std::shared_ptr<Engine::AudioClip> successClip;
  std::shared_ptr<Engine::AudioClip> completeClip;
  Engine::Ref<Minigames::FireworksController> fireworks;

  bool StepCompleted = false;
  HelpHandState helpHandState = HelpHandState::Hidden;
  Engine::Ref<Minigames::WhatComesNext::Item> activeItem;
  Engine::Ref<Engine::Image> tempItem;
  Engine::Vec2 activeItemPos;
  Engine::Vec2 activePlacePos;
  Engine::Vec2 handOriginalPos;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return helpAnimatorInUse.Get(); }

  void OnHelpButtonClick();
  void OnHelpAnimationStarted();
  void OnHelpAnimationGotoPlace();
  void OnHelpAnimationHidden();
  void OnHelpAnimationStoped();
  void PlaySuccess();
  void PlayDragEnd();
  // A finger on a card locks the help until the last one lets go.
  void HoldCard(int pointerId);
  void ReleaseCard(int pointerId);

  static const Minigames::OperationTable<WhatComesNextController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  void OnLevelLoaded();
  void OnItemSuccessfullyPlaced();
  Engine::Routine CompleteStepC();
  Engine::Routine LevelCompleteC();

  Engine::Ref<Engine::Animator> helpAnimatorInUse;
  Minigames::Help::HelpLock helpLock;
};

}  // namespace Pebblix::Scene::MinigameScene
