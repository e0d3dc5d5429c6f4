// CanvasGroup: alpha, interactivity and ray-cast blocking for a whole subtree. Nested groups
// multiply their alpha and combine their flags, up to a group that ignores its parents. "alpha" is
// a float field for animators. A disabled group has no effect.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/rect_mask.h"

namespace Engine {

class Node;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // A group that ignores its parents' groups.
  bool ignoreParentGroups = false;

  float* FloatField(const std::string& name) override { return name == "alpha" ? &alpha : Component::FloatField(name); }

  // The combined state of the groups on `node` and above it.
  static bool InteractableAt(const Node& node);
  static bool BlocksRaycastsAt(const Node& node);
  static float AlphaAt(const Node& node);
};

}  // namespace Engine
