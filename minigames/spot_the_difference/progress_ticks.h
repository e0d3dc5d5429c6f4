// ProgressTicks: the strip of ticks above the book, one per pair of the level; a found pair checks
// the next tick. Its children are the ticks (each with an animator: bool "Checked", trigger
// "Accent"); its own animator plays "ChangeLevel", whose clip calls OnChangeLevelAnimation.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class SpotTheDifferenceController;
}

namespace Pebblix::Minigames::SpotTheDifference {

class ProgressTicks : public Engine::Component {
 public:
  static constexpr float kAccentStep = 0.05f;
  static constexpr float kUncheckSecondsPerTick = 0.25f;
  static constexpr const char* kCheckedBool = "Checked";
  static constexpr const char* kAccentTrigger = "Accent";
  static constexpr const char* kChangeLevelTrigger = "ChangeLevel";

  // Scene content.
  Engine::Ref<Scene::MinigameScene::SpotTheDifferenceController> sceneController;
  std::shared_ptr<Engine::AudioClip> accentClip;

  // The model's level (1 without a model).
  int Level() const;
  int CurrentTickId() const { return currentTickId; }

  void ShowTick();
  void UnckeckAll();
  void StartAccentTicksAnimation(bool nextLevel);
  void StartChangeLevelAnimation();
  void OnChangeLevelAnimation();

  bool InvokeOperation(const std::string& name) override;

 protected:
  void Awake() override;

 private:
  Engine::Routine AccentTicksAnimationC(int level, bool uncheckAll);
  Engine::Animator* TickAnimator(int index) const;
  // Unchecks all ticks but those checked since the strip's animation began: a quick child may
  // find pairs of the new spread before the old ticks are cleared.
  void UncheckAllButNewFinds();

  Engine::Ref<Engine::Animator> animator;
  int currentTickId = 0;
  int ticksSinceAnimationStart = 0;
};

}  // namespace Pebblix::Minigames::SpotTheDifference
