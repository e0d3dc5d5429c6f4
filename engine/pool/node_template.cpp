/*
 * A template holds either a catalog path or a reference to a live node, and the fromCatalog flag
 * set by the factory decides how Instantiate builds the copy.
 */
#include "engine/pool/node_template.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/core/asset_catalog.h"

namespace Engine {

std::shared_ptr<NodeTemplate> NodeTemplate::FromCatalog(const std::string& assetPath) {
  // Instantiate looks the builder up again by name, so this check does not pin it.
  if (!AssetCatalog::Instance().HasTemplate(assetPath)) {
    Log::Warning("NodeTemplate: no template registered under '" + assetPath + "'");
    return nullptr;
  }
  auto result = std::make_shared<NodeTemplate>();
  result->name = assetPath;
  result->fromCatalog = true;
  return result;
}

std::shared_ptr<NodeTemplate> NodeTemplate::FromNode(Node* source) {
  if (!source) return nullptr;
  auto result = std::make_shared<NodeTemplate>();
  result->name = source->Name();
  result->source = source;
  return result;
}

Node* NodeTemplate::Instantiate(Node* parent) const {
  if (fromCatalog) return AssetCatalog::Instance().InstantiateTemplate(name, parent);
  if (Node* node = source.Get()) return Engine::Instantiate(node, parent, false);
  // The name was copied in FromNode, so it can still be logged after the node is gone.
  if (!warnedGone) Log::Warning("NodeTemplate: the source node of '" + name + "' is gone");
  warnedGone = true;
  return nullptr;
}

}  // namespace Engine
