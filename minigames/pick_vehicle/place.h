// Place: the outline the right vehicle must reach. It shows the outline of the round's vehicle
// and takes that vehicle when it is let go within 50 of it; the placed vehicle plays its final
// animation under `animationWrap`, which stays when the place hides.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine

namespace Pebblix::Minigames::PickVehicle {

class Item;

class Place : public Engine::Component {
 public:
  static constexpr const char* kHideTrigger = "Hide";

  // Scene content.
  Engine::Ref<Engine::Node> outlineWtap;
  Engine::Ref<Engine::Node> animationWrap;
  Engine::Ref<Engine::Animator> animator;

  Engine::Ref<Item> placedItem;
  std::string currentItemKey;
  Engine::Ref<Engine::Node> outline;

  // Shows the outline of `key`; nullptr when there is none.
  Engine::Node* InitPlace(const std::string& key);
  void Hide();
  bool ComparableWithItem(const Item& item) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnItemEndDrag(Item& item);
};

}  // namespace Pebblix::Minigames::PickVehicle
