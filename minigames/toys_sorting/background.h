// Background: a coloured area (a box) that takes the toys of one colour. Its colorIndex is its
// position in the level's colour list, so the same layout shows other colours in another game.
// An area may carry a child "Bottom" with its own Background (the box's front), whose hits count
// for its parent.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {
class ToysSortingView;
}

namespace Pebblix::Minigames::ToysSorting {

class Place;

class Background : public Engine::Component {
 public:
  static constexpr const char* kBottom = "Bottom";

  // Scene content.
  int colorIndex = 0;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Scene::MinigameScene::ToysSortingView> toysSortingView;

  // The colour of the toys this area takes (-1 before a level is loaded).
  int ColorIndex() const;
  // The node whose children are the slots: this one, or the parent of a "Bottom".
  Engine::Node* Area() const;
  bool IsBottom() const;
  // The area's slots that take a toy, in sibling order.
  std::vector<Place*> EmptyPlaces() const;

 protected:
  // Each level load tints the area with its colour.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Pebblix::Minigames::ToysSorting
