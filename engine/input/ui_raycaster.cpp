/*
 * Passes itself to DrawTraversal as the visitor: VisitNode numbers nodes as they are drawn, and
 * VisitGraphic tests graphics against the point that Raycast stored. Each later hit overwrites
 * best, so the graphic drawn last wins. Hits and the nodes in orderOf are numbered by the same
 * counter, which makes their orders comparable. The members hold the state of one call, so a walk
 * must finish before the next starts.
 */
#include "engine/input/ui_raycaster.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/viewport.h"
#include "engine/ui/graphic.h"

namespace Engine {
UiRaycaster::Result UiRaycaster::Raycast(Runtime& runtime, Vec2 screen, const std::vector<Node*>& orderOf,
                                         std::vector<int>& orders) {
  Vec2 size = Camera::ScreenSize();
  toScreen = Camera::MainWorldToScreen();
  point = screen;
  best = {};
  nodeCounter = 0;
  wanted = &orderOf;
  wantedOrders = &orders;
  orders.assign(orderOf.size(), -1);
  traversal.Run(runtime, toScreen, Viewport::CanvasAspect(size.x, size.y), *this);
  wanted = nullptr;
  wantedOrders = nullptr;
  return best;
}

void UiRaycaster::VisitNode(Node& node, const DrawState&) {
  ++nodeCounter;
  for (std::size_t i = 0; i < wanted->size(); ++i) {
    if ((*wanted)[i] == &node) (*wantedOrders)[i] = nodeCounter;
  }
}

void UiRaycaster::VisitGraphic(Graphic& graphic, const DrawState& state) {
  if (!graphic.raycastTarget || !state.blocksRaycasts) return;
  if (state.hasClip) {
    const SDL_Rect& c = state.clip;
    // Left and top edges count as inside, right and bottom do not: x 10 with w 20 accepts 10 up
    // to, but not including, 30.
    if (point.x < static_cast<float>(c.x) || point.x >= static_cast<float>(c.x + c.w) ||
        point.y < static_cast<float>(c.y) || point.y >= static_cast<float>(c.y + c.h)) {
      return;
    }
  }
  Affine2D localToScreen = toScreen * graphic.Transform().WorldMatrix();
  // A collapsed node (a scale of 0) covers no pixel.
  if (std::fabs(localToScreen.Determinant()) < 1e-9f) return;
  Vec2 local = localToScreen.Inverse().TransformPoint(point);
  if (!graphic.Transform().GetRect().Contains(local)) return;
  best.node = graphic.GetNode();
  // Relies on the traversal announcing a node before its graphic.
  best.order = nodeCounter;
}

}  // namespace Engine
