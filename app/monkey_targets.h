// MonkeyTargets: what the monkey can tap in the frame on screen — every drawn ray-cast target
// inside an interactable, ray-blocking group, clipped to the screen and its masks — and a point
// to press on one of them, favouring those with pointer handlers. Read again every frame: the
// entries hold Refs, never pointers that outlive the frame.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace Engine {
class DrawPass;
class Random;
}  // namespace Engine

namespace Pebblix {

class MonkeyTargets {
 public:
  using Raycast = std::function<Engine::Node*(Engine::Vec2 screen)>;

  // Reads what `pass` drew last (nothing without a draw pass) for a screen of `size` pixels.
  void Collect(const Engine::DrawPass* pass, Engine::Vec2 size);
  bool Empty() const { return targets.empty(); }
  std::size_t Count() const { return targets.size(); }

  // A point on a target picked by weight; with `raycast`, one the target is on top at when a few
  // tries find one. `onTarget` says whether it is. Without targets, anywhere on the screen.
  Engine::Vec2 Pick(Engine::Random& random, const Raycast& raycast, bool& onTarget) const;
  Engine::Vec2 Anywhere(Engine::Random& random) const;

 private:
  struct Target {
    std::array<Engine::Vec2, 4> corners;
    Engine::Rect bounds;  // window pixels, inside the screen and the target's clip
    float weight = 1;
    Engine::Ref<Engine::Node> node;
  };
  Engine::Vec2 PointIn(Engine::Random& random, const Target& target) const;

  std::vector<Target> targets;
  Engine::Vec2 screen;
};

}  // namespace Pebblix
