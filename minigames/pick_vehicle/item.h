// Item: a vehicle holder in a start place, a Card with the game's own rules. Its node holds one
// picture per vehicle key (each with its "Final" animator and its sound); the vehicle of the
// round shows, small at its start place and growing to full size on the outline.
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "minigames/cards/card.h"

namespace Engine {
class Node;
}

namespace Pebblix::Scene::MinigameScene {
class PickVehicleController;
}

namespace Pebblix::Minigames::PickVehicle {

class Item : public Cards::Card {
 public:
  static constexpr float kMoveRate = 10;
  static constexpr float kPlacedScaleRate = 20;
  static constexpr float kSmallest = 0.3f;
  static constexpr float kNearOutline = 50;
  static constexpr float kArrived = 1;
  // Below this the start place stood on the outline: there is no way to grow over, full size.
  static constexpr float kShortestWay = 1;

  static Engine::Event<Item&> OnItemEndDragEvent;
  static Engine::Event<Item&> OnItemSuccessfullyPlacedEvent;

  Engine::Ref<Engine::Node> animationTranform;
  Engine::Ref<Engine::Node> outlineTransform;
  Engine::Ref<Engine::Node> animationWrapTransform;
  Engine::Ref<Scene::MinigameScene::PickVehicleController> sceneController;
  // −1 never dragged, 1 dragging, 0 let go.
  int dragged = -1;
  Engine::Vec2 Scale{1, 1};
  float maxDist = 1;
  float dist = 1;

  bool IsNearOutline() const { return dist < kNearOutline; }
  // Measured now, not at the last frame: the drop decides on where the finger let go.
  float DistanceToOutline() const;
  // Where the hand takes the vehicle: the outline, less the picture's offset in the item.
  Engine::Vec2 AnimationOffset() const;

  void Init(const std::string& key, Engine::Node* outline);
  void MoveToPlace(Engine::Node* animationWrap);
  void PlayFinalAnimation();

  // The picture scale for a distance: 0.3 at the start place, 1 on the outline.
  static float ScaleFor(float distance, float wayLength);

 protected:
  bool RoundOver() const override;
  void Pressed(int pointerId) override;
  void Released(int pointerId) override;
  void Lifted() override;
  void Dropped() override;
  void Landed() override;
  void Missed() override;
  void Awake() override;
  void Update() override;

 private:
  void SetPictureScale(float s);
  bool measured = false;
};

}  // namespace Pebblix::Minigames::PickVehicle
