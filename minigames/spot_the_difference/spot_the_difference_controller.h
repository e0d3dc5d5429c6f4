// SpotTheDifferenceController: runs the game — the ticks and sounds of found pairs, the page turn
// and the help hand, which travels from a random unfound spot to its partner while the help
// animation calls the controller's OnHelpAnimation… operations. The help animator sits on the
// controller's node, so that its events reach the controller.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/spot_the_difference/spot_the_difference_view.h"

namespace Engine {
class Animator;
class AudioClip;
class Image;
}  // namespace Engine

namespace Pebblix::Minigames::SpotTheDifference {
class BookController;
class ProgressTicks;
}  // namespace Pebblix::Minigames::SpotTheDifference

namespace Pebblix::Scene::MinigameScene {

enum class HelpHandState { Hidden = 0, GotoItem1 = 1, GotoItem2 = 2 };

class SpotTheDifferenceController : public MinigameController<SpotTheDifferenceView> {
 public:
  static constexpr const char* kLockedBool = Minigames::Help::kLockedBool;
  static constexpr const char* kStartTrigger = Minigames::Help::kStartTrigger;
  static constexpr const char* kStopTrigger = Minigames::Help::kStopTrigger;
  // Rates of the hand's per-frame easing.
  static constexpr float kGotoItem1Rate = 4;
  static constexpr float kGotoItem2Rate = 3;
  static constexpr float kHiddenRate = 4;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  std::shared_ptr<Engine::AudioClip> successClip;
  std::shared_ptr<Engine::AudioClip> levelUpClip;
  Engine::Ref<Minigames::SpotTheDifference::BookController> bookController;
  Engine::Ref<Minigames::SpotTheDifference::ProgressTicks> progressTicks;

  // World positions.
  Engine::Vec2 activeItemPos1;
  Engine::Vec2 activeItemPos2;
  Engine::Vec2 handOriginalPos;
  HelpHandState helpHandState = HelpHandState::Hidden;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return helpAnimatorInUse ? helpAnimatorInUse.Get() : helpAnimator.Get(); }

  void OnHelpButtonClick();
  void PlaySuccess();
  Engine::Node* NextLevel(bool changeNumber);
  void NextPage(Engine::Image* left, Engine::Image* right, bool nextLevel);

  void OnHelpAnimationStarted();
  void OnHelpAnimationGotoItem2();
  void OnHelpAnimationHidden();
  void OnHelpAnimationStoped();
  void HelpHandSetHidden();
  // The operations its clips and buttons call by name.
  static const Minigames::OperationTable<SpotTheDifferenceController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Engine::Ref<Engine::Animator> helpAnimatorInUse;
};

}  // namespace Pebblix::Scene::MinigameScene
