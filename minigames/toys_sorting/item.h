// Item: one toy. It comes out of the start box with its appear animation, speaks its name when
// touched and is dragged by its DragPiece. Let go over the area of its colour it drops into the
// nearest free slot of that area and shrinks to its small picture; anywhere else it glides back.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"
#include "minigames/base/operation_table.h"

namespace Engine {
class Animator;
class Image;
class Node;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class ToysSortingController;
}

namespace Pebblix::Minigames {
class DragPiece;
}

namespace Pebblix::Minigames::ToysSorting {

class Place;

class Item : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
 public:
  static constexpr const char* speechFormat = "Sounds/speech/{0}/objects/game-object-{1}-{0}";
  static constexpr float kReturnRate = 10;

  static Engine::Event<Item*>& OnItemSuccessfullyPlacedEvent();

  Engine::Ref<Scene::MinigameScene::ToysSortingController> sceneController;
  Engine::Ref<Engine::Animator> Animator;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<DragPiece> piece;
  Engine::Vec2 Position;  // world position it rests at
  bool waitingForAppear = true;
  bool dragged = false;
  int ColorIndex = 0;
  bool SuccessfullyPlaced = false;
  int variationIndex = -1;  // the model's VariationIndex when it was placed

  // Shows `sprite` at its own size, named and coloured by the picture.
  void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite);
  // A toy restored into its saved slot: placed, silent, hidden until its animator is enabled.
  void Restore(Place* slot, int placedAt);

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  void OnShowAnimationFinished();
  void OnDropAnimationFinished();

  // The free slot a drop at the toy's position takes (nullptr: it glides back).
  Place* DropPlace() const;
  void MoveToPlace(Place* slot);

  static const OperationTable<Item>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void Awake() override;

 private:
  Engine::Routine ShowSmallC();
  bool Busy() const { return SuccessfullyPlaced || waitingForAppear; }

  bool restoring = false;
  bool holding = false;
};

}  // namespace Pebblix::Minigames::ToysSorting
