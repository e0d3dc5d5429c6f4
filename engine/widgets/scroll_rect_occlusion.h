// ScrollRectOcclusion: switches off the children of a scroll view's content that lie wholly
// outside its viewport and on again as they scroll into view, so long strips cost only what is
// shown. Initialising lays the content out once and then stops its LayoutGroup, because the
// group would close the gaps left by switched-off children. With initByUser it waits for the
// game's Init (for example one frame after a level has been built); otherwise it starts itself.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {

class ScrollRect;

class ScrollRectOcclusion : public Component {
 public:
  bool initByUser = false;

  // Needs a ScrollRect with content on the same node; nothing (and a warning) otherwise.
  void Init();
  bool IsInitialised() const { return initialised; }
  // Re-checks every child against the viewport; the scroll view's value changes call it.
  void OnScroll(Vec2 normalizedPosition);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<ScrollRect> scroll;
  bool initialised = false;
};

}  // namespace Engine
