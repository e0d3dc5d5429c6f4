// XmlTree: an XML text read into a small element tree through expat. Keeps what the SVG reader
// needs: local names, whether an element is SVG (or has no namespace), attributes without a
// namespace plus xlink:href. Elements nested deeper than the limit are dropped, never recursed;
// a text with more elements than its limit is refused whole.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Vector {

struct XmlElement {
  std::string name;  // local name
  bool svg = true;   // in the SVG namespace, or in none (hand-written files often omit xmlns)
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::unique_ptr<XmlElement>> children;

  const std::string* Attribute(std::string_view key) const;
};

struct XmlTree {
  std::unique_ptr<XmlElement> root;  // null when the text is not well-formed XML
  std::string error;
  bool depthLimited = false;  // some elements were dropped for nesting deeper than the limit
};

// No external entity is ever loaded; expat bounds entity amplification itself.
XmlTree ReadXmlTree(std::string_view text, int maxDepth, std::size_t maxElements);

}  // namespace Engine::Vector
