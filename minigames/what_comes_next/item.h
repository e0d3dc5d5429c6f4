// Item: a picture card of the slots below the row, a Card with the game's own rules: a tap says
// its name, the shadow left in its slot fades with the distance, it bounces when it lands back,
// and the question mark decides whether it is placed.
#pragma once
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "minigames/cards/card.h"

namespace Engine {
class Animator;
class Image;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class WhatComesNextController;
}

namespace Pebblix::Minigames::WhatComesNext {

class Item : public Cards::Card {
 public:
  static constexpr float kMoveRate = 25;
  static constexpr float kShadowFadePerUnit = 0.005f;
  static constexpr float kAtRest = 1;

  static Engine::Event<Item&> OnItemEndDragEvent;
  static Engine::Event<Item&> OnItemSuccessfullyPlacedEvent;

  // Scene content.
  Engine::Ref<Engine::Image> shadowImage;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Scene::MinigameScene::WhatComesNextController> sceneController;
  bool canPlayDropAnimation = false;

  // Taken by a place: under the picture's parent, settling where the picture is.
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

}  // namespace Pebblix::Minigames::WhatComesNext
