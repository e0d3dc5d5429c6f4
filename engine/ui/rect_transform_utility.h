// Screen ↔ rectangle helpers: window pixels (y down) against a node's rectangle through a camera
// (the main camera when nullptr, else the default view). The camera is orthographic and faces
// every rectangle's plane, so a screen point always projects onto it.
#pragma once
#include "engine/core/math.h"

namespace Engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  static Vec2 WorldToScreenPoint(Camera* camera, Vec2 world);
  // The world point under `screen` on the rectangle's plane; false only for a collapsed node.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, Camera* camera, Vec2& world);
  // The same point in the rectangle's local space (relative to its pivot).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Camera* camera, Vec2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, Camera* camera);
  // The screen bounds of the rectangle's world corners: x, y is the top-left corner in pixels.
  static Rect ScreenRect(const RectTransform& rect, Camera* camera);
};

}  // namespace Engine
