#include "engine/input/ui_raycaster.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {
// Without a device the camera maths assume the reference screen; ray casts agree with them.
constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;
}  // namespace

Vec2 UiRaycaster::ScreenSize() {
  RenderDevice* device = RenderDevice::Current();
  if (device && device->Width() > 0 && device->Height() > 0) {
    return {static_cast<float>(device->Width()), static_cast<float>(device->Height())};
  }
  return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

Affine2D UiRaycaster::WorldToScreen() {
  Vec2 size = ScreenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  Camera* camera = Camera::Main();
  return camera ? camera->WorldToScreenMatrix(w, h) : Camera::DefaultWorldToScreen(w, h);
}

UiRaycaster::Result UiRaycaster::Raycast(Runtime& runtime, Vec2 screen, const std::vector<Node*>& orderOf,
                                         std::vector<int>& orders) {
  Vec2 size = ScreenSize();
  toScreen = WorldToScreen();
  point = screen;
  best = {};
  nodeCounter = 0;
  wanted = &orderOf;
  wantedOrders = &orders;
  orders.assign(orderOf.size(), -1);
  traversal.Run(runtime, toScreen, size.y > 0 ? size.x / size.y : 1.0f, *this);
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
  best.order = nodeCounter;
}

}  // namespace Engine
