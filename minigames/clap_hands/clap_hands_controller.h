// ClapHandsController: runs the duel — the choice of the two animals, the role swap after a miss,
// the end of the match with its celebration, the retry, and the help hand that points at the
// attacker's button. The help animator sits on the controller's node, so that its events reach
// the controller.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/clap_hands/clap_hands_view.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Pebblix::Minigames::ClapHands {
class Paw;
}

namespace Pebblix::Scene::MinigameScene {

class ClapHandsController : public MinigameController<ClapHandsView> {
 public:
  static constexpr const char* kLockedBool = "Locked";
  static constexpr const char* kStopTrigger = "Stop";
  static constexpr float kBeforeLevelSeconds = 0.5f;
  static constexpr float kMenuLeavesSeconds = 2;
  static constexpr float kSwapWaitSeconds = 0.5f;
  static constexpr float kCompleteWaitSeconds = 2;
  static constexpr float kCelebrationSeconds = 9;
  static constexpr float kFallingInterval = 0.05f;
  static constexpr float kHandOffset = 100;
  static constexpr float kHandDegrees = 90;
  static constexpr float kHandRate = 3;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  Engine::Ref<Engine::Animator> levelAnimator;
  Engine::Ref<Engine::Animator> menuAnimator;
  std::shared_ptr<Engine::AudioClip> completeClip;
  std::shared_ptr<Engine::AudioClip> swipeClip;
  std::shared_ptr<Engine::AudioClip> swapClip;
  Engine::Ref<Minigames::ClapHands::Paw> leftSidePaw;
  Engine::Ref<Minigames::ClapHands::Paw> rightSidePaw;

  Engine::Vec2 activePointPos;
  Engine::Vec2 handOriginalPos;
  bool helpHandIsActive = false;
  std::string leftAnimal;
  std::string rightAnimal;
  const std::string speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{0}";

  static Engine::Event<std::string> OnLeftAnimalSelectedEvent;
  static Engine::Event<std::string> OnRightAnimalSelectedEvent;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return helpAnimatorInUse.Get(); }

  void OnLeftSelectButtonClick();
  void OnRightSelectButtonClick();
  void OnSectionPageChanged();
  void OnButtonClick();
  void OnRetryButtonClick();
  void OnHelpButtonClick();
  void OnHelpAnimationStarted();
  void OnHelpAnimationStoped();

  // The match is being set up (both animals chosen), the roles swap, or the match is over.
  bool MatchStarting() const { return matchStarting; }
  bool Swapping() const { return swapping; }
  bool Completing() const { return completing; }

  // The cubic ease-in-out of the winner's fall.
  static float EaseInOut(float t);

  static const Minigames::OperationTable<ClapHandsController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  void Select(bool left);
  void OnLevelLoaded(const std::shared_ptr<Common::Model::MinigameModel>& model);
  void OnPawMiss(Minigames::ClapHands::Paw* paw);
  void OnPawLose(bool leftIsLoser);
  void SetLocked(bool locked);
  // The help ends and, once unlocked, shows the attacker's button once.
  void Unlock();
  void LockPaws(bool locked);
  void PlayFX(const std::shared_ptr<Engine::AudioClip>& clip) const;
  Engine::Routine CheckMenuAnimalsC();
  Engine::Routine LevelSwapRolesC(bool leftMissed);
  Engine::Routine LevelCompleteC(bool leftWins);

  Engine::Ref<Engine::Animator> helpAnimatorInUse;
  bool matchStarting = false;
  bool swapping = false;
  bool completing = false;
  bool leaving = false;
  std::uint64_t firstQuietFrame = 0;
};

}  // namespace Pebblix::Scene::MinigameScene
