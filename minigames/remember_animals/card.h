// Card: one memory card. A tap on its back turns it over; when the turn has ended and exactly
// one other card of its grid lies open, the two are compared: the same picture stays found,
// shows and speaks the animal's name, anything else turns back after 1.5 s. Which face takes
// taps in which state is the business of the card's animation.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/operation_table.h"

namespace Engine {
class Animator;
class AudioClip;
class Image;
struct Sprite;
}  // namespace Engine

namespace Common::Model {
class MinigameModel;
}

namespace Pebblix::Scene::MinigameScene {
class RememberAnimalsController;
}

namespace Pebblix::Minigames::RememberAnimals {

class Card : public Engine::Component {
 public:
  enum class State { Closed = 0, Opened = 1, Successful = 2 };

  static constexpr float kCloseDelay = 1.5f;
  static constexpr float kSuccessDelay = 0.3f;
  static constexpr float kTitleDelay = 0.5f;

  // Raised by the card that finds the last pair of its grid.
  static Engine::Event<std::vector<Card*>>& OnLevelCompletedEvent();

  // Scene content.
  Engine::Ref<Engine::Image> cardImage;
  std::shared_ptr<Engine::AudioClip> flipClip;
  std::shared_ptr<Engine::AudioClip> flipBackClip;
  std::shared_ptr<Engine::AudioClip> successClip;

  const std::string& AnimalName() const { return animalName; }
  // The name of the picture's sprite: pairs are matched and saved by it.
  std::string Name() const;
  State CurrentState() const { return currentState; }
  // Fires the animator trigger of the new state.
  void SetCurrentState(State state);
  Engine::Animator* GetAnimator() const { return animator.Get(); }
  const std::vector<Engine::Ref<Card>>& Cards() const { return cards; }

  void SetAnimal(const std::string& key, std::shared_ptr<Engine::Sprite> sprite);
  void Hide();

  void OnCardBackClick();
  void OnCardImageClick();
  void OnOpenAnimationCompleted();

  static const OperationTable<Card>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnLevelLoaded(Common::Model::MinigameModel& model);
  Engine::Routine WaitForCloseC();
  Engine::Routine ShowTitleC();

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Scene::MinigameScene::RememberAnimalsController> sceneController;
  std::string animalName;
  std::vector<Engine::Ref<Card>> cards;
  State currentState = State::Closed;
};

}  // namespace Pebblix::Minigames::RememberAnimals
