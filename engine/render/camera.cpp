#include "engine/render/camera.h"

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/render_device.h"

namespace Engine {

Camera* Camera::Main() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return nullptr;
  Camera* first = nullptr;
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
  float scale = static_cast<float>(h) / kReferenceHeight;
  return {scale, 0, 0, -scale, w * 0.5f, h * 0.5f};
}

Affine2D Camera::WorldToScreenMatrix(int w, int h) const {
  Vec2 centre = GetNode() ? Transform().Position() : Vec2{};
  return DefaultWorldToScreen(w, h) * Affine2D::Translation(-centre);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  RenderDevice* device = RenderDevice::Current();
  int w = device ? device->Width() : 1920, h = device ? device->Height() : 1080;
  return WorldToScreenMatrix(w, h).TransformPoint(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  RenderDevice* device = RenderDevice::Current();
  int w = device ? device->Width() : 1920, h = device ? device->Height() : 1080;
  return WorldToScreenMatrix(w, h).Inverse().TransformPoint(screen);
}

}  // namespace Engine
