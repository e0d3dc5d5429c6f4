// Canvas: the root of a drawn tree. Its node is sized to the viewport in canvas units — 1080
// high, 1080 × the viewport's aspect wide — centred on the world origin; a resize re-lays it. Canvases draw in order of
// sortingOrder (higher on top; ties in hierarchy order), each tree depth first.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class Camera;

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  // A canvas below another node that still draws as its own layer, by its sortingOrder, filling
  // the screen (overlays kept under a persistent parent).
  bool overrideSorting = false;

  // The size of a canvas for a viewport of this aspect ratio (width / height).
  static Vec2 SizeForAspect(float aspect);
  // Sizes the node for the current screen; the draw pass calls it every frame.
  void Relayout(float aspect);

 protected:
  void Awake() override;
};

}  // namespace Engine
