// NodeTemplate: a stored node tree that can be instantiated — a builder registered in the
// AssetCatalog under a path, or a live (usually inactive) node that is deep-copied. A handle that
// owns nothing: a template whose builder or source node is gone makes nothing and warns.
#pragma once
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace Engine {

class NodeTemplate {
 public:
  // nullptr and a warning when no template is registered under the path.
  static std::shared_ptr<NodeTemplate> FromCatalog(const std::string& assetPath);
  // nullptr for a null source.
  static std::shared_ptr<NodeTemplate> FromNode(Node* source);

  // The asset path, or the source node's name.
  const std::string& Name() const { return name; }
  // A new tree under `parent` (a root of the active scene when nullptr); the copy keeps the
  // source's active flag. nullptr and a warning when the source is gone.
  Node* Instantiate(Node* parent = nullptr) const;

 private:
  std::string name;
  bool fromCatalog = false;
  Ref<Node> source;
  mutable bool warnedGone = false;  // a gone source warns once, not at every spawn
};

}  // namespace Engine
