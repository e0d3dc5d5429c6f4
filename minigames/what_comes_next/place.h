// Place: a slot of the pattern row. It shows its picture, or the question mark over the picture
// the child must find; a tap says the picture's name (or plays the question mark's sound).
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace Engine {
class Animator;
class AudioClip;
class Image;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class WhatComesNextController;
}

namespace Pebblix::Minigames::WhatComesNext {

class Item;

class Place : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  static constexpr float kReachInRadii = 2;

  // Scene content.
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Image> questionImage;
  std::shared_ptr<Engine::AudioClip> questionMarkClip;
  std::string itemKey;

  void InitPlace(const std::shared_ptr<Engine::Sprite>& sprite, const std::string& key, bool questionMark);
  void Hide();
  bool QuestionMark() const;
  // The question mark shows and the card shows the picture behind it.
  bool ComparableWithItem(const Item& item) const;

  void OnPointerClick(Engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Animator* SlotAnimator();
  void OnItemEndDrag(Item& item);

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Scene::MinigameScene::WhatComesNextController> sceneController;
};

}  // namespace Pebblix::Minigames::WhatComesNext
