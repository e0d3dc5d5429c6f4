// RememberAnimalsController: runs the rounds — the start sound, the end of a round when every
// pair of the grid is found (the cards vanish, every fifth round raises the level, with falling
// animals up to level 3), the next round's reload, and the difficulty popup.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/remember_animals/remember_animals_view.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class RememberAnimalsController : public MinigameController<RememberAnimalsView> {
 public:
  static constexpr float kBeforeHideSeconds = 2;
  static constexpr float kHideSeconds = 0.5f;
  static constexpr float kCelebrationDelay = 2;
  static constexpr float kRainSeconds = 4;
  static constexpr float kPlainEndSeconds = 1;
  static constexpr int kLastStep = 4;
  static constexpr int kLastCelebratedLevel = 3;

  // Scene content.
  std::shared_ptr<Engine::AudioClip> startGameClip;
  std::shared_ptr<Engine::AudioClip> finishGameClip;
  std::shared_ptr<Engine::AudioClip> completeClip;
  Engine::Ref<Engine::Animator> animator;

  bool levelCompleted = false;

  const SceneClass* ControllerClass() const override;

  void OnDifficultyButtonClick();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnReleaseResource() override;

 private:
  void OnLevelCompleted(const std::vector<Minigames::RememberAnimals::Card*>& cards);
  Engine::Routine LevelCompletedC(std::vector<Minigames::RememberAnimals::Card*> cards);
  // False once the model the round was played on is no longer the game's (the difficulty popup
  // stored a new one, which its own reload will show).
  bool StillOwnsModel() const;
};

}  // namespace Pebblix::Scene::MinigameScene
