// UiRaycaster: the graphic ray cast of the event system. It walks the scene in the draw pass's
// own order (DrawTraversal) and keeps the last graphic under the point that is a ray-cast target,
// is not inside a group that lets rays through and is inside its masks — the top-most one.
// Culled graphics are not drawn and so not hit: the walk leaves them out. It also tells the
// draw order of nodes that other ray casters hit, so that hits can be compared.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/draw_traversal.h"

namespace Engine {

class Graphic;
class Node;
class Runtime;

class UiRaycaster : private DrawVisitor {
 public:
  struct Result {
    Node* node = nullptr;  // the top-most graphic's node
    int order = -1;        // its position in the draw order
  };

  // `orderOf` lists nodes whose draw order is wanted; `orders` receives it (-1: not drawn).
  Result Raycast(Runtime& runtime, Vec2 screen, const std::vector<Node*>& orderOf, std::vector<int>& orders);

 private:
  void VisitNode(Node& node, const DrawState& state) override;
  void VisitGraphic(Graphic& graphic, const DrawState& state) override;

  DrawTraversal traversal;
  Affine2D toScreen;
  Vec2 point;
  Result best;
  int nodeCounter = 0;
  const std::vector<Node*>* wanted = nullptr;
  std::vector<int>* wantedOrders = nullptr;
};

}  // namespace Engine
