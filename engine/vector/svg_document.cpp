/*
 * Nodes sit in one array and refer to each other by index, with a map from id to index beside it.
 * AddNode fills both, and a parent must be added before its children, since the link is made only
 * when the parent's index already exists.
 */
#include "engine/vector/svg_document.h"

#include <utility>

namespace Engine::Vector {

const SvgNode* SvgDocument::Node(int index) const {
  return index >= 0 && index < static_cast<int>(nodes.size()) ? &nodes[static_cast<std::size_t>(index)] : nullptr;
}

SvgNode* SvgDocument::Node(int index) {
  return index >= 0 && index < static_cast<int>(nodes.size()) ? &nodes[static_cast<std::size_t>(index)] : nullptr;
}

int SvgDocument::FindNode(std::string_view id) const {
  auto it = ids.find(std::string(id));
  return it == ids.end() ? -1 : it->second;
}

// Walks depth first with its own stack, starting with the node itself. Children are pushed in
// reverse so that they pop in the order they were added.
std::vector<int> SvgDocument::ShapesUnder(int index) const {
  std::vector<int> shapes;
  const SvgNode* root = Node(index);
  if (root == nullptr) return shapes;
  std::vector<int> stack{index};
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    const SvgNode& n = nodes[static_cast<std::size_t>(i)];
    if (n.IsShape()) shapes.push_back(i);
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) stack.push_back(*it);
  }
  return shapes;
}

int SvgDocument::AddNode(SvgNode node) {
  int index = static_cast<int>(nodes.size());
  if (node.parent >= 0 && node.parent < index) nodes[static_cast<std::size_t>(node.parent)].children.push_back(index);
  // The first element with an id wins, as in getElementById.
  if (!node.id.empty()) ids.emplace(node.id, index);
  // Moved last, because the lines above still read its parent and id.
  nodes.push_back(std::move(node));
  return index;
}

void SvgDocument::SetViewport(Vec2 newSize, const Rect& newViewBox) {
  size = newSize;
  viewBox = newViewBox;
}

}  // namespace Engine::Vector
