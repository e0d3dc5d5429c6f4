/*
 * Builds and rearranges the scene tree. A node in the tree is owned by a unique_ptr in one list,
 * either its parent's children or its scene's roots, and its raw parent and scene pointers must
 * change together with that list. Activation changes and component hooks go through Lifecycle,
 * while destruction and cloning are forwarded to the current Runtime and do nothing without one.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine {

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
  std::unique_ptr<Node> node(new Node(std::move(name)));
  Node* raw = node.get();
  // A destroyed parent counts as no parent, so the new node becomes a root of the active scene
  // instead.
  if (parent && !parent->IsDestroyed()) {
    raw->parent = parent;
    raw->scene = parent->scene;
    raw->activeInHierarchy = parent->activeInHierarchy;
    parent->children.push_back(std::move(node));
    return raw;
  }
  Runtime* runtime = Runtime::Current();
  Scene* scene = runtime ? runtime->Scenes().ActiveScene() : nullptr;
  if (!scene) {
    Log::Error("Node::Create(" + raw->name + ") without a running app");
    // Leaked on purpose: the caller holds the pointer and there is no owner to give it to.
    return node.release();
  }
  raw->scene = scene;
  raw->activeInHierarchy = true;
  scene->roots.push_back(std::move(node));
  return raw;
}

void Node::SetActive(bool value) {
  if (activeSelf == value || IsDestroyed()) return;
  activeSelf = value;
  // The flag is written first because RefreshActivation gets only the node and has to read the new
  // value from it.
  Lifecycle::RefreshActivation(*this);
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[index].get();
}

int Node::SiblingIndex() const {
  const auto& list = parent ? parent->children : scene->roots;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent ? parent->children : scene->roots;
  int current = SiblingIndex();
  if (current < 0) return;
  // Clamping lets SetAsLastSibling pass a huge index and still land on the last slot.
  int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (target == current) return;
  std::unique_ptr<Node> self = std::move(list[current]);
  list.erase(list.begin() + current);
  // The target is the index after the removal: moving A to 2 in [A, B, C, D] leaves [B, C, D],
  // then gives [B, C, A, D].
  list.insert(list.begin() + target, std::move(self));
}

// The walk starts at the parent, so a node is not a child of itself; SetParent tests that case
// separately.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent; n; n = n->parent) {
    if (n == ancestor) return true;
  }
  return false;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (IsDestroyed()) return;
  if (newParent == parent) return;
  if (newParent && newParent->IsDestroyed()) {
    // It would be freed with the destroyed parent at the frame end, without its hooks.
    Log::Error("Node.SetParent: " + name + " cannot move under the destroyed " + newParent->name);
    return;
  }
  // Such a move would close a cycle: the subtree would own itself, and loops that climb the
  // parents would never end.
  if (newParent == this || (newParent && newParent->IsChildOf(this))) {
    Log::Error("Node.SetParent: " + name + " cannot become a child of its own subtree");
    return;
  }
  // Must be read before the parent changes, because WorldMatrix climbs the current parent chain.
  Affine2D world = transform.WorldMatrix();
  auto& from = parent ? parent->children : scene->roots;
  auto it = std::find_if(from.begin(), from.end(), [&](const std::unique_ptr<Node>& n) { return n.get() == this; });
  if (it == from.end()) return;
  // Ownership is taken out of the list first; erasing a slot that still owned the node would
  // delete it in the middle of this call.
  std::unique_ptr<Node> self = std::move(*it);
  from.erase(it);

  Scene* newScene = newParent ? newParent->scene : scene;
  parent = newParent;
  auto& to = newParent ? newParent->children : newScene->roots;
  to.push_back(std::move(self));
  if (newScene != scene) {
    // Each node stores its own scene pointer, so the whole subtree has to be updated, not just its
    // top.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      n->scene = newScene;
      for (auto& c : n->children) stack.push_back(c.get());
    }
  }
  // Runs after the relinking, since SetWorldMatrix solves for local values against the new parent.
  if (worldPositionStays) transform.SetWorldMatrix(world);
  Lifecycle::RefreshActivation(*this);
}

// Descends one name per step, taking the first child that matches and is not destroyed. "A/B"
// looks for A among the children, then for B among A's children. An empty path returns this node
// itself.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& child : current->children) {
      if (!child->IsDestroyed() && child->name == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

std::string Node::Path() const {
  std::string path = name;
  for (const Node* n = parent; n; n = n->parent) path = n->name + "/" + path;
  return path;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node = this;
  components.push_back(std::move(component));
  if (!activeInHierarchy || IsDestroyed()) return;
  Runtime* runtime = Runtime::Current();
  // While hooks are deferred the node is queued in place of running them here.
  if (runtime && runtime->HooksDeferred()) {
    runtime->QueueWake(this);
    return;
  }
  Lifecycle::Wake(*raw);
  // The state is tested again after Wake, so a component that has been disabled, deactivated or
  // destroyed by then is not enabled.
  if (raw->enabled && activeInHierarchy && !raw->IsDestroyed()) Lifecycle::Enable(*raw);
}

void Destroy(Object* object, float delay) {
  if (Runtime* runtime = Runtime::Current()) runtime->Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
  if (Runtime* runtime = Runtime::Current()) runtime->DestroyImmediate(object);
}

Node* Instantiate(const Node* source, Node* parent, bool worldPositionStays) {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->Instantiate(source, parent, worldPositionStays) : nullptr;
}

void DontDestroyOnLoad(Node* node) {
  Runtime* runtime = Runtime::Current();
  if (!runtime || !node || node->IsDestroyed()) return;
  if (node->Parent()) {
    Log::Warning("DontDestroyOnLoad only works for root nodes: " + node->Name());
    return;
  }
  Scene* persistent = runtime->Scenes().PersistentScene();
  if (node->GetScene() == persistent) return;
  runtime->MoveRootToScene(node, persistent);
}

}  // namespace Engine
