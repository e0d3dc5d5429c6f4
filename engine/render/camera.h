// Camera: the orthographic view of the world. Its node's world position is the centre of the
// screen; it shows 1080 units from the bottom to the top of the viewport (the screen, or its
// letterboxed part outside 4:3..2.16:1, see Viewport), so one canvas unit is viewport
// height/1080 window pixels. The camera whose node has the tag "MainCamera" is the main camera.
// Window pixels have y down, world units y up.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class RenderDevice;

class Camera : public Component {
 public:
  static constexpr float kReferenceHeight = 1080.0f;
  static constexpr const char* kMainCameraTag = "MainCamera";
  // The screen assumed when no render device exists (unit tests of layout).
  static constexpr int kDefaultScreenWidth = 1920;
  static constexpr int kDefaultScreenHeight = 1080;

  Color backgroundColor{0.18f, 0.55f, 0.85f, 1};
  bool clearBackground = true;

  // The enabled camera of the node tagged "MainCamera", else the first enabled camera; may be
  // nullptr.
  static Camera* Main();

  // Window pixels (y down) ↔ world units (y up) for a target of the given pixel size.
  Affine2D WorldToScreenMatrix(int targetWidth, int targetHeight) const;
  // For the current screen (the render device's size).
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  // The same for a camera-less scene: the view centred on the origin.
  static Affine2D DefaultWorldToScreen(int targetWidth, int targetHeight);

  // The current screen in pixels: the render device's output, else the default screen.
  static Vec2 ScreenSize();
  // World → window pixels of the main camera (or the default view) on the current screen.
  static Affine2D MainWorldToScreen();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
