// Node: an object of the scene tree — name, tag, layer, active flag, ordered children, a
// RectTransform and the components it owns. Nodes are made with Node::Create (under a parent or
// as a root of the active scene) and removed with Destroy, which is deferred to the end of the
// frame. Never keep a Node* beyond the current frame: keep a Ref<Node>.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"

namespace Engine {

class Scene;

class Node final : public Object {
 public:
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  bool CompareTag(std::string_view value) const { return tag == value; }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }

  RectTransform& Transform() { return transform; }
  const RectTransform& Transform() const { return transform; }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool value);

  Node* Parent() const { return parent; }
  Scene* GetScene() const { return scene; }
  // Moves the node under `newParent` (nullptr: a root of its scene). With worldPositionStays the
  // world placement is kept, otherwise the local one.
  void SetParent(Node* newParent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children.size()); }
  Node* Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Node* ancestor) const;
  // A relative path of child names separated by "/"; nullptr when absent.
  Node* Find(std::string_view path) const;
  // Names from the root down, separated by "/".
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class Lifecycle;
  friend class Scene;
  friend class Runtime;

  explicit Node(std::string nodeName);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  bool VisitChildren(bool includeInactive, const std::function<bool(T*)>& f) const;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool persistent = false;
  Node* parent = nullptr;
  Scene* scene = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;
  RectTransform transform{this};
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  if constexpr (std::is_copy_constructible_v<T>) {
    raw->cloner = [](const Component& source) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(source));
    };
  }
  Attach(std::move(component));
  return raw;
}

template <class T>
T* Node::GetComponent() const {
  for (auto& c : components) {
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> result;
  for (auto& c : components) {
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
  }
  return result;
}

template <class T>
bool Node::VisitChildren(bool includeInactive, const std::function<bool(T*)>& f) const {
  // Returns false once `f` asked to stop. One function type for every depth: a lambda per level
  // would instantiate the template without end.
  if (!includeInactive && !activeInHierarchy) return true;
  for (auto& c : components) {
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (!f(t)) return false;
    }
  }
  for (auto& child : children) {
    if (child->IsDestroyed()) continue;
    if (!child->template VisitChildren<T>(includeInactive, f)) return false;
  }
  return true;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitChildren<T>(includeInactive, std::function<bool(T*)>([&](T* t) {
    found = t;
    return false;
  }));
  return found;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  VisitChildren<T>(includeInactive, std::function<bool(T*)>([&](T* t) {
    result.push_back(t);
    return true;
  }));
  return result;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent) {
    if (T* t = n->GetComponent<T>()) return t;
  }
  return nullptr;
}

// Deferred to the end of the frame (or `delay` seconds of game time later). Destroying a node
// runs the disable then release hooks of its tree, children first.
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
// Deep copy of a node tree with its components' state. Refs inside the copy that point into the
// source tree point at the copy; others are kept. The copy keeps the source's name.
Node* Instantiate(const Node* source, Node* parent = nullptr, bool worldPositionStays = false);
// Keeps a root node (and its tree) alive across scene loads.
void DontDestroyOnLoad(Node* node);

}  // namespace Engine
