// Item: a picture of the row showing the other half of its object. It rides on the kit's
// DragPiece (follow the finger, fly back to its spot under it, a piece caught in mid-flight keeps
// its spot, a drag that ends after the round is over still sends the piece home) and adds the
// game's rules: no input while it appears or once the round is won, the scale it eases to, the
// place deciding where it may land, and the settle onto the place.
#pragma once
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"
#include "minigames/base/drag_piece.h"

namespace Engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class MatchingHalvesController;
}

namespace Pebblix::Minigames::MatchingHalves {

class Item : public DragPiece, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
 public:
  static constexpr float kAppearSeconds = 0.7f;
  static constexpr float kMoveRate = 10;
  static constexpr float kScaleRate = 10;
  static constexpr Engine::Vec2 kDraggedScale{0.9f, 0.9f};
  static constexpr Engine::Vec2 kMissedScale{0.6f, 0.6f};
  static constexpr Engine::Vec2 kPlacedScale{1, 1};
  // Closer than this the easing is done: a still item must not change a pixel.
  static constexpr float kSettled = 0.01f;

  // A drag ended (the place may take the item); the place took it.
  static Engine::Event<Item&> OnItemEndDragEvent;
  static Engine::Event<Item&> OnItemSuccessfullyPlacedEvent;

  Engine::Ref<Scene::MinigameScene::MatchingHalvesController> sceneController;
  // On the place, where the item settles (anchored); in the row its spot keeps it.
  Engine::Vec2 Position{1, 1};
  // The scale it eases to; the authored one when created.
  Engine::Vec2 Scale{1, 1};
  bool waitingForAppear = true;
  bool successfullyPlaced = false;

  Engine::RectTransform& LayoutRect() const;
  Engine::Image* Image() const { return image.Get(); }
  // Half the larger side of the world rectangle, measured once.
  float WorldRadius();

  // The object this item shows: its key as the node's name and its sprite; input after the
  // appearance.
  void Init(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key);
  // Taken by the place: under `placeImage`, settling on it at full size.
  void MoveToPlace(Engine::Image* placeImage);

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  void OnBeginDrag(Engine::PointerEventData& eventData) override;
  void OnEndDrag(Engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Blocked() const;
  bool StepCompleted() const;
  Engine::Routine AppearC();

  Engine::Ref<Engine::Image> image;
  float radius = 0;
};

}  // namespace Pebblix::Minigames::MatchingHalves
