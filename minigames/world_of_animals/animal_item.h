// AnimalItem: an animal in the side panel. It appears with its animator, speaks its name when
// tapped, and is dragged by its DragPiece; let go near its own place it settles there, anywhere
// else it glides back to the panel. A restored animal (saved progress) sits on its place for good.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"
#include "minigames/base/operation_table.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class WorldOfAnimalsController;
}

namespace Pebblix::Minigames {
class DragPiece;
}

namespace Pebblix::Minigames::WorldOfAnimals {

class Place;

class AnimalItem : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
 public:
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{0}";
  static constexpr const char* pictureFormat = "Textures/objects/{0}";
  static constexpr float kReturnRate = 10;
  static constexpr float kPlacedRate = 7;
  static constexpr float kSettled = 0.5f;  // units

  static Engine::Event<AnimalItem*>& OnAnimalItemDidAppearEvent();
  static Engine::Event<AnimalItem*>& OnAnimalItemEndDragEvent();
  static Engine::Event<AnimalItem*>& OnAnimalItemSuccessfullyPlacedEvent();

  Engine::Ref<Engine::Animator> Animator;
  Engine::Ref<DragPiece> piece;
  Engine::Ref<Scene::MinigameScene::WorldOfAnimalsController> sceneController;
  Engine::Vec2 Position;  // anchored position it rests at
  bool waitingForAppear = true;
  bool dragged = false;
  bool successfullyPlaced = false;

  bool CanDrag() const { return !successfullyPlaced && !waitingForAppear; }
  // Half the larger side of its rectangle in world units, taken once.
  float WorldRadius();

  void MoveToPlace(Place* place);
  // Saved progress: the animal sits in the middle of its place and is never dragged again.
  void Restore(Engine::Node* place);
  void PlaySpeech();
  void OnShowAnimationFinished();

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;

  static const OperationTable<AnimalItem>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void LoadPicture();
  void OnReleased(int pointerId);
  void OnPlaced();

  float radius = 0;
  std::shared_ptr<Engine::AudioClip> clip;
  Engine::Ref<Place> accepted;  // the place that took the drop now ending
  Engine::Vec2 releasedAt;      // world position where the finger let go
};

}  // namespace Pebblix::Minigames::WorldOfAnimals
