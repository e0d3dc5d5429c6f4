// Paw: one animal's paw, its body, its tufts and its buttons. The attacker's paw strikes; the
// defender's pulls away. A strike that lands knocks off the defender's next tuft; one that finds
// the paw gone is a miss (the controller swaps the roles). Three pull-aways with no strike coming
// chain the defender until it is hit. The hits and false alarms go into the game's model.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/operation_table.h"

namespace Engine {
class Animator;
class AudioClip;
class Button;
class Image;
class Node;
class Sprite;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class ClapHandsView;
}

namespace Pebblix::Minigames::ClapHands {

class Counter;
class Indicator;
class Wool;

class Paw : public Engine::Component {
 public:
  static constexpr const char* kAttackTrigger = "Attack";
  static constexpr const char* kAvoidAttackTrigger = "AvoidAttack";
  static constexpr const char* kSplashTrigger = "Splash";
  static constexpr const char* kHideTrigger = "Hide";
  static constexpr const char* kEnglish = "English";
  static constexpr float kButtonPauseSeconds = 0.5f;
  static constexpr float kAttackingAfterHitSeconds = 0.4f;
  static constexpr float kShackleSeconds = 0.3f;

  // Scene content.
  Engine::Ref<Engine::Node> animals;
  bool leftPaw = true;
  std::shared_ptr<Engine::AudioClip> slapClip;
  std::shared_ptr<Engine::AudioClip> shackleClip;
  std::shared_ptr<Engine::AudioClip> avoidAttackClip;
  std::shared_ptr<Engine::AudioClip> missClip;
  std::vector<std::shared_ptr<Engine::AudioClip>> hitClips;
  std::vector<std::shared_ptr<Engine::AudioClip>> hitEnClips;
  Engine::Ref<Engine::Button> attackButton;
  Engine::Ref<Engine::Button> avoidAttackButton;
  std::vector<std::shared_ptr<Engine::Sprite>> woolSprites;
  Engine::Ref<Engine::Node> woolWrap;
  Engine::Ref<Counter> counter;
  Engine::Ref<Engine::Animator> splashAnimator;
  Engine::Ref<Indicator> indicator;
  Engine::Ref<Paw> otherPaw;
  Engine::Ref<Engine::Animator> shackleAnimator;
  Engine::Ref<Scene::MinigameScene::ClapHandsView> clapHandsView;
  // The paw's picture and its tint per animal key (untinted for a key not listed).
  Engine::Ref<Engine::Image> pawImage;
  std::map<std::string, Engine::Color> pawTints;

  Engine::Ref<Engine::Animator> animator;
  std::vector<std::shared_ptr<Engine::Sprite>> curAnimalWoolSprites;
  std::deque<Engine::Ref<Wool>> woolQueue;
  int woolItemTotal = 0;
  bool shackleActivated = false;
  int falseAlarmCounter = 0;

  static Engine::Event<Paw*> OnAttackAnimationEvent;
  static Engine::Event<Paw*> OnAvoidAttackAnimationEvent;
  static Engine::Event<Paw*> OnPawMissEvent;
  static Engine::Event<bool> OnPawLoseEvent;

  bool Attacking() const { return attacking; }
  int TuftsLeft() const { return static_cast<int>(woolQueue.size()); }

  void OnAttackButtonClick();
  void OnAvoidAttackButtonClick();
  void OnAttackAnimation();
  void OnAvoidAttackAnimation();
  void SwapSiblingIndex();
  // While the roles swap and once the match is over neither button takes a tap.
  void SetControlsLocked(bool locked);
  bool ControlsLocked() const { return controlsLocked; }

  static const OperationTable<Paw>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAnimalSelected(const std::string& key);
  void OnOtherPawAttack(Paw* paw);
  void OnAnyPawAvoidAttack(Paw* paw);
  int ScoreNumber() const;
  int AttemptsNumber() const;
  void StoreNumber(int modelNumber, int value) const;
  void PlayHitVoice() const;
  Engine::Routine ButtonBackC(Engine::Ref<Engine::Button> button, bool avoid);
  Engine::Routine ResetAttackingC();
  Engine::Routine ShowShackleC();
  Engine::Routine HideShackleC();

  bool attacking = false;
  bool controlsLocked = false;
  Engine::RoutineHandle resetAttacking;
  Engine::RoutineHandle showShackle;
};

}  // namespace Pebblix::Minigames::ClapHands
