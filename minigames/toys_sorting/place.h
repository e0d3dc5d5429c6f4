// Place: one slot of a coloured area, a child of the area's node. A filled slot takes no more
// toys. On its first activation the slot spreads sideways with the screen shape, so that wide
// screens get wider rows (the areas of the scene widen by the same factor).
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Node;
}

namespace Pebblix::Minigames::ToysSorting {

class Place : public Engine::Component {
 public:
  static constexpr float kNarrowAspect = 1.33f;
  static constexpr float kWideAspect = 2.16f;
  static constexpr float kWideSpread = 0.3f;
  // The factor of horizontal placement at `aspect`: 1 at 4:3, 1.3 at 2.16, not clamped.
  static float SpreadFactor(float aspect);

  // Scene content.
  Engine::Ref<Engine::Node> particles;

  bool Empty() const { return empty; }
  // Filled by a toy; its particles play unless `fast` (a restored toy).
  void Fill(bool fast);
  // Empty again, its particles off (the level is built anew).
  void Clear();

 protected:
  void OnEnable() override;

 private:
  bool empty = true;
  bool spread = false;
};

}  // namespace Pebblix::Minigames::ToysSorting
