/*
 * Finds the top-most drawn vector region under a screen point and offers the search to the event
 * system as a ray caster. RaycastVectorRegions walks the runtime's graphics with a RegionVisitor,
 * which keeps the last image that reports a region. The registered callback turns that result into
 * a RaycastHit on the image's node, or into nothing when there is no current runtime or no region.
 */
#include "engine/vector_ui/vector_region_raycaster.h"

#include <optional>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/viewport.h"
#include "engine/ui/draw_traversal.h"
#include "engine/vector_ui/vector_image.h"

namespace Engine {
namespace {

class RegionVisitor : public DrawVisitor {
 public:
  explicit RegionVisitor(Vec2 screen) : point(screen) {}

  void VisitGraphic(Graphic& graphic, const DrawState& state) override {
    auto* image = dynamic_cast<VectorImage*>(&graphic);
    if (!image || !image->regionRaycastTarget || !state.blocksRaycasts) return;
    // The right and bottom edges are excluded: a clip at x = 10 with width 20 takes points from 10
    // up to, but not including, 30.
    if (state.hasClip) {
      const SDL_Rect& c = state.clip;
      if (point.x < static_cast<float>(c.x) || point.x >= static_cast<float>(c.x + c.w) ||
          point.y < static_cast<float>(c.y) || point.y >= static_cast<float>(c.y + c.h)) {
        return;
      }
    }
    int region = image->RegionAtScreen(point);
    // Later in the walk is drawn on top.
    if (region >= 0) hit = {image, region, {}};
  }

  Vec2 point;
  VectorRegionHit hit;
};

DrawTraversal& SharedTraversal() {
  static DrawTraversal traversal;
  return traversal;
}

}  // namespace

VectorRegionHit RaycastVectorRegions(Runtime& runtime, Vec2 screen) {
  if (VectorImage::EnabledCount() <= 0) return {};
  Vec2 size = Camera::ScreenSize();
  Affine2D toScreen = Camera::MainWorldToScreen();
  RegionVisitor visitor(screen);
  SharedTraversal().Run(runtime, toScreen, Viewport::CanvasAspect(size.x, size.y), visitor);
  // The visitor leaves this empty, since one screen-to-world mapping serves whichever image wins.
  // It is filled in on a miss too, so test the hit itself.
  visitor.hit.worldPosition = toScreen.Inverse().TransformPoint(screen);
  return visitor.hit;
}

int AddVectorRegionRaycaster(EventSystem& events) {
  // An event system works for the current runtime, which made it.
  return events.AddRaycaster(EventSystem::kGraphicRaycasterPriority, [](Vec2 screen) -> std::optional<RaycastHit> {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return std::nullopt;
    VectorRegionHit found = RaycastVectorRegions(*runtime, screen);
    if (!found) return std::nullopt;
    RaycastHit hit;
    hit.node = found.Image()->GetNode();
    hit.screenPosition = screen;
    hit.worldPosition = found.worldPosition;
    hit.priority = EventSystem::kGraphicRaycasterPriority;
    return hit;
  });
}

}  // namespace Engine
