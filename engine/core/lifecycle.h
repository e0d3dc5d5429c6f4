// Lifecycle: the hook rules in one place (wake, enable, disable, activate, destroy). Internal to
// the core; everything else goes through Node, Component and Runtime.
#pragma once
#include <memory>
#include <vector>

namespace Engine {

class Component;
class Node;
class Runtime;

class Lifecycle {
 public:
  static void Wake(Component& c);
  static void Enable(Component& c);
  static void Disable(Component& c);
  // The node's own components, as its activation requires (used after deferred hooks).
  static void WakeComponents(Node& node);
  // Recomputes the active-in-hierarchy flags below `node` and runs the enable or disable hooks
  // of every node whose flag changed.
  static void RefreshActivation(Node& node);
  static void DestroyNode(Node& node);
  static void DestroyComponent(Component& c);

 private:
  static void CollectChanged(Node& node, bool parentActive, std::vector<Node*>& changed);
  static void TearDown(Node& node);
  static void ReleaseHook(Component& c);
  static void Bury(std::unique_ptr<Node> node);
  static void Bury(std::unique_ptr<Component> component);
};

}  // namespace Engine
