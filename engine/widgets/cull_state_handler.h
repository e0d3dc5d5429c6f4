// ICullStateHandler: a component told by a scroll view when a graphic on its node leaves (culled)
// or re-enters the visible area of the viewport. It is called once per change, never per frame.
#pragma once

namespace Engine {

class Graphic;

class ICullStateHandler {
 public:
  virtual ~ICullStateHandler() = default;
  virtual void OnCullStateChanged(Graphic& graphic, bool culled) = 0;
};

}  // namespace Engine
