// Puzzle: one jigsaw piece. At the start it sits, upright and full size, on its own place; once
// the game lets the pieces fly it eases to its scattered spot (Position), tilted and shrunk. The
// child drags it; dropped within reach of its own place it glides in and is hidden once at rest
// (its number saved), otherwise it glides back to where it was picked up.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class AnimalPuzzlesController;
}

namespace Pebblix::Minigames::AnimalPuzzles {

class Place;

class Puzzle : public Engine::Component,
               public Engine::IPointerDownHandler,
               public Engine::IPointerUpHandler,
               public Engine::IBeginDragHandler,
               public Engine::IDragHandler,
               public Engine::IEndDragHandler {
 public:
  static constexpr float kTurnRate = 8;
  static constexpr float kShadowRate = 20;
  static constexpr float kPlacedRate = 15;
  static constexpr float kReturnRate = 5;
  static constexpr float kRestDistanceSquared = 0.01f;
  static constexpr int kMinTilt = 5;
  static constexpr int kMaxTilt = 15;
  static constexpr float kLooseScale = 0.8f;

  // Scene content.
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Image> shadowImage;

  Engine::Vec3 deltaPosition;
  Engine::Ref<Scene::MinigameScene::AnimalPuzzlesController> sceneController;
  float rotation = 0;  // target local rotation, degrees
  Engine::Vec3 scale{1, 1, 1};
  bool dragged = false;
  bool moveBackEventNeeded = false;
  bool successfullyPlaced = false;
  Engine::Color shadowColor = Engine::Color::Black();

  Engine::RectTransform* LayoutRect() const { return layoutRect; }
  int Number() const { return number; }
  float WorldRadius();
  Engine::Vec2 Position{1, 1};

  static Engine::Event<Puzzle*>& OnPuzzleBeginDragEvent();
  static Engine::Event<Puzzle*>& OnPuzzleEndDragEvent();
  static Engine::Event<Puzzle*>& OnPuzzleMovedBackEvent();
  static Engine::Event<Puzzle*>& OnPuzzlePresetedEvent();
  static Engine::Event<>& OnPuzzleCompletedEvent();

  // A fresh tilt (5 to 15 degrees either way) and the loose pieces' scale.
  struct LooseTurn {
    float rotation;
    Engine::Vec3 scale;
  };
  static LooseTurn DrawLooseTurn();

  void MoveToPlace(Place* place);
  void GenRotationAndScale();

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  void OnBeginDrag(Engine::PointerEventData& eventData) override;
  void OnDrag(Engine::PointerEventData& eventData) override;
  void OnEndDrag(Engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPuzzleLoaded(const std::shared_ptr<Engine::Sprite>& sprite);
  // Input counts only once the pieces have flown apart, and only from the finger that took it.
  bool TakesInput(const Engine::PointerEventData& eventData) const;
  static constexpr float kLandedGap = 0.01f;  // units and degrees (a tenth of it for scales and colours)
  static float Landed(float value, float target);
  static Engine::Vec2 Landed(Engine::Vec2 value, Engine::Vec2 target);
  static Engine::Vec3 Landed(Engine::Vec3 value, Engine::Vec3 target);
  static Engine::Color Landed(Engine::Color value, Engine::Color target);

  Engine::RectTransform* layoutRect = nullptr;
  int number = 0;
  float radius = 0;
  int heldBy = -1;  // the pointer holding the piece, −1 for none
};

}  // namespace Pebblix::Minigames::AnimalPuzzles
