/*
 * Works out the combined group state at a node by walking its ancestors on every call; nothing is
 * cached.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/node.h"

namespace Engine {
namespace {

// Walks the enabled groups from `node` up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const Node& node, F&& visit) {
  for (const Node* n = &node; n; n = n->Parent()) {
    CanvasGroup* group = n->GetComponent<CanvasGroup>();
    // A disabled group is skipped entirely, so its ignoreParentGroups does not stop the walk
    // either.
    if (!group || !group->Enabled()) continue;
    if (!visit(*group)) return;
    if (group->ignoreParentGroups) return;
  }
}

}  // namespace

bool CanvasGroup::InteractableAt(const Node& node) {
  bool result = true;
  // The assignment is also the return value: the first false is kept and ends the walk.
  ForEachGroup(node, [&](const CanvasGroup& g) { return result = g.interactable; });
  return result;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
  bool result = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
  return result;
}

float CanvasGroup::AlphaAt(const Node& node) {
  float result = 1;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    // Clamped before multiplying, so alphas 2 and 0.5 give 0.5, not 1.
    result *= g.alpha < 0 ? 0 : (g.alpha > 1 ? 1 : g.alpha);
    return true;
  });
  return result;
}

}  // namespace Engine
