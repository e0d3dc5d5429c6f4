/*
 * Drives components through their hooks and takes destroyed objects out of the tree. Flags on each
 * component record which hooks have run, so waking or enabling twice in a row calls the hook once.
 * Hooks may change the tree while it is being walked, which is why loops go by index, flags are
 * read again between hooks, and removed objects move to the runtime's graveyard.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine {

void Lifecycle::Wake(Component& c) {
  if (c.awoken || c.IsDestroyed()) return;
  // Set before the hook, so an Awake that activates its own node again does not run twice.
  c.awoken = true;
  c.Awake();
}

void Lifecycle::Enable(Component& c) {
  if (c.enableNotified || c.IsDestroyed()) return;
  c.enableNotified = true;
  c.OnEnable();
  // Start is queued rather than run here, and a component that has already started is not queued
  // again.
  if (!c.started) {
    if (Runtime* runtime = Runtime::Current()) runtime->QueueStart(&c);
  }
}

void Lifecycle::Disable(Component& c) {
  if (!c.enableNotified) return;
  c.enableNotified = false;
  c.OnDisable();
}

void Lifecycle::WakeComponents(Node& node) {
  // Index loop: a hook may add components to its own node.
  for (std::size_t i = 0; i < node.components.size(); ++i) {
    Component& c = *node.components[i];
    if (c.IsDestroyed() || !node.activeInHierarchy || node.IsDestroyed()) continue;
    Wake(c);
    // Awake may have switched off the node or the component, so both are checked again; a disabled
    // component is woken but not enabled.
    if (c.enabled && node.activeInHierarchy) Enable(c);
  }
}

void Lifecycle::CollectChanged(Node& node, bool parentActive, std::vector<Node*>& changed) {
  bool now = parentActive && node.activeSelf;
  if (now != node.activeInHierarchy) {
    node.activeInHierarchy = now;
    changed.push_back(&node);
  }
  // Children are visited even when this node's own flag stays the same; a changed parent lands in
  // the list before its children.
  for (auto& child : node.children) {
    if (!child->IsDestroyed()) CollectChanged(*child, now, changed);
  }
}

void Lifecycle::RefreshActivation(Node& node) {
  bool parentActive = node.parent ? node.parent->activeInHierarchy : true;
  // All flags change first, so that hooks already see the whole tree in its new state.
  std::vector<Node*> changed;
  CollectChanged(node, parentActive, changed);
  Runtime* runtime = Runtime::Current();
  bool deferred = runtime && runtime->HooksDeferred();
  // Refs rather than raw pointers, because a hook on an earlier node may destroy a later one,
  // whose entry then gives null and is skipped.
  std::vector<Ref<Node>> nodes(changed.begin(), changed.end());
  for (Ref<Node>& ref : nodes) {
    Node* n = ref.Get();
    if (!n) continue;
    // Reads the flag as it is now, since an earlier hook may have flipped it after the list was
    // made.
    if (n->activeInHierarchy) {
      if (deferred) {
        runtime->QueueWake(n);
      } else {
        WakeComponents(*n);
      }
    } else {
      // An OnDisable may reactivate the node; its other components then stay enabled.
      for (std::size_t i = 0; i < n->components.size() && !n->activeInHierarchy; ++i) {
        Component& c = *n->components[i];
        Disable(c);
        if (runtime && !n->activeInHierarchy) runtime->Routines().StopAll(&c);
      }
    }
  }
}

void Lifecycle::ReleaseHook(Component& c) {
  // Cleared first: an OnDestroy that destroys its own component or node again (at once) must
  // not re-enter itself.
  bool wasAwoken = std::exchange(c.awoken, false);
  if (wasAwoken) c.OnDestroy();
}

void Lifecycle::TearDown(Node& node) {
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    if (!node.children[i]->IsDestroyed()) TearDown(*node.children[i]);
  }
  Runtime* runtime = Runtime::Current();
  for (std::size_t i = 0; i < node.components.size(); ++i) {
    Component& c = *node.components[i];
    if (c.IsDestroyed()) continue;
    Disable(c);
  }
  // A second pass, so the components disabled above have all had their OnDisable before the first
  // OnDestroy runs.
  for (std::size_t i = 0; i < node.components.size(); ++i) {
    Component& c = *node.components[i];
    if (c.IsDestroyed()) continue;
    if (runtime) runtime->Routines().StopAll(&c);
    ReleaseHook(c);
    // OnDestroy can still start a routine while the node counts as active; this second stop ends
    // it.
    if (runtime) runtime->Routines().StopAll(&c);
    c.MarkDestroyed();
  }
  // Children made by the hooks above go with the node, hooks included.
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    if (!node.children[i]->IsDestroyed()) TearDown(*node.children[i]);
  }
  node.activeInHierarchy = false;
  node.MarkDestroyed();
}

void Lifecycle::DestroyNode(Node& node) {
  if (node.IsDestroyed()) return;
  TearDown(node);
  std::vector<std::unique_ptr<Node>>& owner = node.parent ? node.parent->children : node.scene->roots;
  auto it = std::find_if(owner.begin(), owner.end(), [&](const std::unique_ptr<Node>& n) { return n.get() == &node; });
  // A hook may already have destroyed this node and moved it out of the list; then nothing is left
  // to unlink.
  if (it == owner.end()) return;
  std::unique_ptr<Node> held = std::move(*it);
  owner.erase(it);
  Bury(std::move(held));
}

void Lifecycle::DestroyComponent(Component& c) {
  if (c.IsDestroyed()) return;
  Runtime* runtime = Runtime::Current();
  Disable(c);
  if (runtime) runtime->Routines().StopAll(&c);
  ReleaseHook(c);
  if (runtime) runtime->Routines().StopAll(&c);
  c.MarkDestroyed();
  Node* node = c.node;
  if (!node) return;
  auto& list = node->components;
  auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it == list.end()) return;
  // Ownership leaves the list before the slot is erased, so erasing does not delete the component
  // while it is still being handled.
  std::unique_ptr<Component> held = std::move(*it);
  list.erase(it);
  Bury(std::move(held));
}

void Lifecycle::Bury(std::unique_ptr<Node> node) {
  if (Runtime* runtime = Runtime::Current()) {
    runtime->graveyardNodes.push_back(std::move(node));
  }
}

void Lifecycle::Bury(std::unique_ptr<Component> component) {
  if (Runtime* runtime = Runtime::Current()) {
    runtime->graveyardComponents.push_back(std::move(component));
  }
}

}  // namespace Engine
