/*
 * Gives access to the root nodes a scene owns. Root() indexes the raw list and may return a
 * destroyed node, while Roots() and FindRoot() skip those, so RootCount() can exceed
 * Roots().size().
 */
#include "engine/core/scene.h"

#include "engine/core/node.h"

namespace Engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}
Scene::~Scene() = default;

Node* Scene::Root(int index) const {
  if (index < 0 || index >= static_cast<int>(roots.size())) return nullptr;
  return roots[index].get();
}

std::vector<Node*> Scene::Roots() const {
  std::vector<Node*> result;
  for (auto& root : roots) {
    if (!root->IsDestroyed()) result.push_back(root.get());
  }
  return result;
}

Node* Scene::FindRoot(const std::string& rootName) const {
  for (auto& root : roots) {
    if (!root->IsDestroyed() && root->Name() == rootName) return root.get();
  }
  return nullptr;
}

}  // namespace Engine
