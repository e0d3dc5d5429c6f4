// Scene: the root nodes of one loaded scene. The scene manager owns scenes; a node belongs to
// the scene of its root. The persistent scene holds the trees marked to survive loads.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Node;

class Scene {
 public:
  explicit Scene(std::string sceneName);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  int RootCount() const { return static_cast<int>(roots.size()); }
  Node* Root(int index) const;
  std::vector<Node*> Roots() const;
  Node* FindRoot(const std::string& rootName) const;

 private:
  friend class Node;
  friend class Lifecycle;
  friend class Runtime;
  friend class SceneManager;

  std::string name;
  std::vector<std::unique_ptr<Node>> roots;
};

}  // namespace Engine
