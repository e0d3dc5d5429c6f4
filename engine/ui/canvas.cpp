/*
 * Gives a canvas node a fixed height and a width that follows the viewport's aspect, first on
 * waking and again at each Relayout, which overwrites whatever anchors, position, rotation or
 * scale the node had.
 */
#include "engine/ui/canvas.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"

namespace Engine {

Vec2 Canvas::SizeForAspect(float aspect) { return {Camera::kReferenceHeight * aspect, Camera::kReferenceHeight}; }

void Canvas::Relayout(float aspect) {
  if (GetNode()->Parent() && !overrideSorting) return;  // a nested canvas keeps its parent's layout
  RectTransform& t = Transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetAnchoredPosition({0, 0});
  t.SetSizeDelta(SizeForAspect(aspect));
  t.SetLocalRotation(0);
  t.SetLocalScale(1);
}

void Canvas::Awake() {
  RenderDevice* device = RenderDevice::Current();
  // Without a device, 16:9 stands in: 1920 by 1080 units.
  Relayout(device ? device->CanvasAspect() : 16.0f / 9.0f);
}

}  // namespace Engine
