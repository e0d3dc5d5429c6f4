// Layer: one colourable region of the drawing (a node with "detail" in its id). The drawing's
// VectorImage paints it; the layer keeps its colour and whether the child has coloured it.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {
class VectorImage;
}

namespace Pebblix::Minigames::HappyColoring {

class Layer : public Engine::Component {
 public:
  // The region's node in the drawing's document; its shapes are painted in `initialColor` without
  // an outline and without counting as coloured.
  void Init(Engine::VectorImage* drawing, int regionNode, Engine::Color initialColor);

  bool IsDirty() const { return dirty; }
  Engine::Color Color() const { return color; }
  void SetColor(Engine::Color value);
  // Whether a shape of the drawing (an index of its Regions()) belongs to this layer.
  bool HasShape(int shape) const;
  // A region covered by the others everywhere cannot be tapped, so it does not hold the drawing.
  bool Reachable() const { return reachable; }
  void SetReachable(bool value) { reachable = value; }

 private:
  void Paint();

  Engine::Ref<Engine::VectorImage> drawing;
  int node = -1;
  std::vector<int> shapes;
  Engine::Color color = Engine::Color::White();
  bool dirty = false;
  bool reachable = true;
};

}  // namespace Pebblix::Minigames::HappyColoring
