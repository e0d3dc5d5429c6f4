// CanvasGroup: alpha, interactivity and ray-cast blocking for a whole subtree; nested groups
// multiply their alpha and combine their flags. "alpha" is a float field for animators.
#pragma once
#include "engine/core/component.h"

namespace Engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // A group that ignores its parents' groups.
  bool ignoreParentGroups = false;

  float* FloatField(const std::string& name) override { return name == "alpha" ? &alpha : Component::FloatField(name); }
};

// RectMask: children draw (and are hit) only inside this node's rectangle.
class RectMask : public Component {};

}  // namespace Engine
