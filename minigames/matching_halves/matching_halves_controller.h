// MatchingHalvesController: runs a round — the help lock while the row fills and while a picture
// is held, the sounds of drops, the celebration and the reload with a new object, and the help
// hand, which carries a translucent copy of the right picture to the place. The help animator
// sits on the controller's node, so that its events reach the controller.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/help_hand.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/matching_halves/matching_halves_view.h"

namespace Engine {
class Animator;
class AudioClip;
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames {
class FireworksController;
namespace MatchingHalves {
class Item;
}
}  // namespace Pebblix::Minigames

namespace Pebblix::Scene::MinigameScene {

class MatchingHalvesController : public MinigameController<MatchingHalvesView> {
 public:
  enum class HelpHandState { Hidden = 0, GotoItem = 1, GotoPlace = 2 };

  static constexpr const char* kLockedBool = Minigames::Help::kLockedBool;
  // Rates of the hand's per-frame easing.
  static constexpr float kGotoItemRate = 4;
  static constexpr float kGotoPlaceRate = 3;
  static constexpr float kHiddenRate = 4;
  static constexpr float kGhostScale = 0.9f;
  // The celebration's beats.
  static constexpr float kBeforeComplete = 1;
  static constexpr float kBeforeFireworks = 0.2f;
  static constexpr float kBeforeHide = 0.5f;
  static constexpr float kBetweenSpots = 0.2f;
  static constexpr float kAfterPlaceHide = 1;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  std::shared_ptr<Engine::AudioClip> dragEndClip;
  std::shared_ptr<Engine::AudioClip> successClip;
  std::shared_ptr<Engine::AudioClip> completeClip;
  Engine::Ref<Minigames::FireworksController> fireworks;
  Engine::Ref<Engine::Node> handHelper;

  // The right picture is on the place: no picture takes input any more.
  bool StepCompleted = false;
  Engine::Ref<Minigames::MatchingHalves::Item> activeItem;
  Engine::Ref<Engine::Image> tempItem;
  // World positions.
  Engine::Vec2 activeItemPos;
  Engine::Vec2 activePlacePos;
  Engine::Vec2 handOriginalPos;
  HelpHandState helpHandState = HelpHandState::Hidden;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return helpAnimatorInUse.Get(); }

  void OnHelpButtonClick();
  void OnHelpAnimationStarted();
  void OnHelpAnimationGotoPlace();
  void OnHelpAnimationHidden();
  void OnHelpAnimationStoped();
  void PlaySuccess();
  void PlayDragEnd();
  // A finger on a picture of the row locks the help until the last one lets go.
  void HoldPicture(int pointerId);
  void ReleasePicture(int pointerId);

  static const Minigames::OperationTable<MatchingHalvesController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  void OnLevelLoaded();
  void OnItemSuccessfullyPlaced(Minigames::MatchingHalves::Item& item);
  Engine::Routine CompleteStepC();

  Engine::Ref<Engine::Animator> helpAnimatorInUse;
  Minigames::Help::HelpLock helpLock;
};

}  // namespace Pebblix::Scene::MinigameScene
