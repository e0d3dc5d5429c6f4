// The mesh ray cast: the top-most drawn region of any VectorImage under a screen point — the
// main camera's ray taken into each image's local space and tested against its tessellated
// triangles, in draw order, inside masks and canvas groups as graphics are. Plugged into the
// event system, a tap on a region reaches the handlers on the image's node (and above) while a
// tap beside every region passes to what lies below. Main thread; results are for this frame.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {

class EventSystem;
class Runtime;
class VectorImage;

struct VectorRegionHit {
  Ref<VectorImage> image;
  int region = -1;  // index into the image's Drawing().Regions()
  Vec2 worldPosition;

  VectorImage* Image() const { return image.Get(); }
  explicit operator bool() const { return image.Get() != nullptr && region >= 0; }
};

VectorRegionHit RaycastVectorRegions(Runtime& runtime, Vec2 screen);

// Returns the ray caster's id in the event system (for RemoveRaycaster). It competes with the
// graphics by draw order, at the graphics' priority.
int AddVectorRegionRaycaster(EventSystem& events);

}  // namespace Engine
