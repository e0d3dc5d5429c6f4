// Place: the target. Both of its images show the right object: the silhouette whole, in a dark
// tint, and over it one half in colour; the picture of the row that fits takes the other half.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
class Image;
struct Sprite;
}  // namespace Engine

namespace Pebblix::Minigames::MatchingHalves {

class Item;

class Place : public Engine::Component {
 public:
  static constexpr float kReachInRadii = 2;

  // Scene content.
  Engine::Ref<Engine::Image> silhouetteImage;
  Engine::Ref<Engine::Image> halfImage;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Item> placedItem;

  void InitPlace(const std::shared_ptr<Engine::Sprite>& sprite);
  // The item shows the place's object.
  bool ComparableWithItem(const Item& item) const;
  // The placed picture gives way to the whole object, and the place leaves.
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnItemEndDrag(Item& item);
};

}  // namespace Pebblix::Minigames::MatchingHalves
