// Item: a picture of the row showing the other half of its object, a Card with the game's own
// rules: the scale it eases to (lifted, missed, placed), the help lock while a finger holds it,
// and the place deciding whether it lands.
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "minigames/cards/card.h"

namespace Engine {
class Image;
}

namespace Pebblix::Scene::MinigameScene {
class MatchingHalvesController;
}

namespace Pebblix::Minigames::MatchingHalves {

class Item : public Cards::Card {
 public:
  static constexpr float kMoveRate = 10;
  static constexpr float kScaleRate = 10;
  static constexpr Engine::Vec2 kDraggedScale{0.9f, 0.9f};
  static constexpr Engine::Vec2 kMissedScale{0.6f, 0.6f};
  static constexpr Engine::Vec2 kPlacedScale{1, 1};

  // A drag ended (the place may take the item); the place took it.
  static Engine::Event<Item&> OnItemEndDragEvent;
  static Engine::Event<Item&> OnItemSuccessfullyPlacedEvent;

  Engine::Ref<Scene::MinigameScene::MatchingHalvesController> sceneController;
  // The scale it eases to; the authored one when created.
  Engine::Vec2 Scale{1, 1};

  // Taken by the place: under `placeImage`, settling on it at full size.
  void MoveToPlace(Engine::Image* placeImage);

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
};

}  // namespace Pebblix::Minigames::MatchingHalves
