/*
 * Finds the main camera and builds the matrices between world units and window pixels. Cameras
 * enter a shared list in OnEnable and leave it in OnDisable; Main searches that list and walks the
 * scene's nodes only when it finds none while hooks are deferred. Point conversions use the
 * camera's matrix for the current screen, or its inverse for the way back.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/render_device.h"
#include "engine/render/viewport.h"

namespace Engine {
namespace {

// Enabled cameras, so that the main camera is found without walking the scene (game code asks
// for it every frame).
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

// The list holds raw pointers, so a camera must leave it before it is freed.
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* camera : EnabledCameras()) {
    if (camera->IsDestroyed() || !camera->IsActiveAndEnabled()) continue;
    if (camera->GetNode()->CompareTag(kMainCameraTag)) return camera;
    if (!first) first = camera;
  }
  if (first) return first;
  // A scene being built has not enabled its components yet.
  Runtime* runtime = Runtime::Current();
  if (!runtime || !runtime->HooksDeferred()) return nullptr;
  Camera* tagged = nullptr;
  runtime->ForEachNode(
      [&](Node& node) {
        if (tagged) return;
        if (Camera* camera = node.GetComponent<Camera>(); camera && camera->Enabled()) {
          if (!first) first = camera;
          if (node.CompareTag(kMainCameraTag)) tagged = camera;
        }
      },
      false);
  return tagged ? tagged : first;
}

Affine2D Camera::DefaultWorldToScreen(int w, int h) {
  float scale = Viewport::PixelsPerUnit(static_cast<float>(w), static_cast<float>(h));
  // At 1920x1080 the scale is 1, so world (100, 50) lands on pixel (1060, 490); the negative y
  // scale turns y up into y down.
  return {scale, 0, 0, -scale, w * 0.5f, h * 0.5f};
}

Affine2D Camera::WorldToScreenMatrix(int w, int h) const {
  Vec2 centre = GetNode() ? Transform().Position() : Vec2{};
  // The translation applies first and moves the camera's position to the origin, which the default
  // view then puts at the screen's centre.
  return DefaultWorldToScreen(w, h) * Affine2D::Translation(-centre);
}

Vec2 Camera::ScreenSize() {
  RenderDevice* device = RenderDevice::Current();
  // A device whose size is still 0 counts as none, which keeps an empty screen out of the scale.
  if (device && device->Width() > 0 && device->Height() > 0) {
    return {static_cast<float>(device->Width()), static_cast<float>(device->Height())};
  }
  return {static_cast<float>(kDefaultScreenWidth), static_cast<float>(kDefaultScreenHeight)};
}

Affine2D Camera::MainWorldToScreen() {
  Vec2 size = ScreenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  Camera* camera = Main();
  return camera ? camera->WorldToScreenMatrix(w, h) : DefaultWorldToScreen(w, h);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Vec2 size = ScreenSize();
  return WorldToScreenMatrix(static_cast<int>(size.x), static_cast<int>(size.y)).TransformPoint(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 size = ScreenSize();
  return WorldToScreenMatrix(static_cast<int>(size.x), static_cast<int>(size.y)).Inverse().TransformPoint(screen);
}

}  // namespace Engine
