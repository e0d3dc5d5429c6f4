/*
 * Converts points between screen, world and a rectangle's local space. Each call builds its matrix
 * through WorldToScreen, and the tests chain: screen to world, world to local, then local against
 * the rectangle. Nothing is kept between calls.
 */
#include "engine/ui/rect_transform_utility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"

namespace Engine {
namespace {

Affine2D WorldToScreen(Camera* camera) {
  if (!camera) return Camera::MainWorldToScreen();
  Vec2 size = Camera::ScreenSize();
  return camera->WorldToScreenMatrix(static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace

Vec2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vec2 world) {
  return WorldToScreen(camera).TransformPoint(world);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, Camera* camera,
                                                              Vec2& world) {
  // Written even when the result is false, as the camera's mapping does not depend on the node.
  world = WorldToScreen(camera).Inverse().TransformPoint(screen);
  // A scale of 0 on one axis makes the determinant 0. The absolute value lets mirrored nodes pass,
  // whose determinant is negative.
  return std::fabs(rect.WorldMatrix().Determinant()) > 1e-12f;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Camera* camera,
                                                              Vec2& local) {
  Vec2 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) {
    local = {};
    return false;
  }
  local = rect.InverseTransformPoint(world);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, Camera* camera) {
  Vec2 local;
  // The result is tested first: on failure local is {0, 0}, which may well lie inside the
  // rectangle.
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect, Camera* camera) {
  Affine2D toScreen = WorldToScreen(camera);
  auto corners = rect.WorldCorners();
  // Starting from a real corner keeps the screen's origin out of the bounds. All corners are then
  // compared, since rotation can make any of them the outermost.
  Vec2 lo = toScreen.TransformPoint(corners[0]), hi = lo;
  for (const Vec2& corner : corners) {
    Vec2 p = toScreen.TransformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine
