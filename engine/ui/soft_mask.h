// SoftMask: the subtree below this node is drawn through the alpha of a mask picture stretched
// over this node's rectangle (rounded corners, circles, feathered edges); the node's own
// graphics are not masked. Each frame the subtree is drawn into an off-screen layer the size of
// the mask's visible screen rectangle, so only nodes with an enabled SoftMask pay for it.
// Pointers hit the subtree only inside the mask's rectangle (its screen-aligned bounds), as with
// RectMask, not by the picture's alpha. Without a sprite the whole rectangle shows.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace Engine {

class SoftMask : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
};

}  // namespace Engine
