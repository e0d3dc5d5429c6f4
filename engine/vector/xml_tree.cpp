/*
 * Feeds a whole text to expat in one call and builds the element tree from its start and end
 * callbacks. The callbacks share a TreeBuilder: a start hangs the new element under the top of the
 * stack and pushes it, an end pops it. Too many elements or an exception sets a flag and stops the
 * parser, and ReadXmlTree turns the flag into an error text. The tree is handed over only after
 * the parse succeeds; character data is not kept.
 */
#include "engine/vector/xml_tree.h"

#include <expat.h>

#include <climits>

namespace Engine::Vector {
namespace {

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";
// Not a character XML allows, so it can never be part of a namespace or a name.
constexpr char kNamespaceSeparator = '\x01';

struct TreeBuilder {
  XML_Parser parser = nullptr;
  int maxDepth = 0;
  std::size_t maxElements = 0;
  std::size_t elements = 0;
  bool tooMany = false;
  std::unique_ptr<XmlElement> root;
  // The open elements, outermost first, owned by the tree. The pointers stay valid while a
  // children vector grows, because each element is its own heap object.
  std::vector<XmlElement*> stack;
  int skippedDepth = 0;
  bool depthLimited = false;
  bool failed = false;
};

// Expat joins the parts as namespace, separator, local name; a name without a namespace comes
// bare.
void SplitName(const char* raw, std::string& ns, std::string& local) {
  std::string_view s(raw);
  std::size_t cut = s.find(kNamespaceSeparator);
  if (cut == std::string_view::npos) {
    ns.clear();
    local = s;
  } else {
    ns = s.substr(0, cut);
    local = s.substr(cut + 1);
  }
}

// Expat calls back through C frames, so nothing may be thrown out of these.
void XMLCALL OnElementStart(void* user, const XML_Char* name, const XML_Char** attributes) {
  auto* b = static_cast<TreeBuilder*>(user);
  try {
    // Elements dropped for their depth count as well.
    if (++b->elements > b->maxElements) {
      b->tooMany = true;
      XML_StopParser(b->parser, XML_FALSE);
      return;
    }
    // With maxDepth 2 a root and its children are kept and a grandchild starts the skipping.
    // skippedDepth counts the dropped levels still open, so that their end callbacks do not pop a
    // kept element.
    if (b->skippedDepth > 0 || static_cast<int>(b->stack.size()) >= b->maxDepth) {
      b->depthLimited = true;
      ++b->skippedDepth;
      return;
    }
    auto e = std::make_unique<XmlElement>();
    std::string ns, local;
    SplitName(name, ns, e->name);
    e->svg = ns.empty() || ns == kSvgNamespace;
    for (int i = 0; attributes[i] != nullptr; i += 2) {
      SplitName(attributes[i], ns, local);
      if (ns.empty()) {
        e->attributes.emplace_back(local, attributes[i + 1]);
      } else if (ns == kXlinkNamespace && local == "href") {
        e->attributes.emplace_back("xlink:href", attributes[i + 1]);
      }
    }
    XmlElement* raw = e.get();
    if (b->stack.empty()) {
      b->root = std::move(e);
    } else {
      b->stack.back()->children.push_back(std::move(e));
    }
    b->stack.push_back(raw);
  } catch (...) {
    b->failed = true;
    XML_StopParser(b->parser, XML_FALSE);
  }
}

void XMLCALL OnElementEnd(void* user, const XML_Char*) {
  auto* b = static_cast<TreeBuilder*>(user);
  // Expat may still deliver the end of an empty element after a stop, so the stack can be empty
  // here.
  if (b->skippedDepth > 0) {
    --b->skippedDepth;
  } else if (!b->stack.empty()) {
    b->stack.pop_back();
  }
}

struct ParserDeleter {
  void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

}  // namespace

const std::string* XmlElement::Attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes) {
    if (k == key) return &v;
  }
  return nullptr;
}

XmlTree ReadXmlTree(std::string_view text, int maxDepth, std::size_t maxElements) {
  XmlTree tree;
  // XML_Parse takes the length as an int.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    tree.error = "the text is too long";
    return tree;
  }
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!parser) {
    tree.error = "the XML parser could not be created";
    return tree;
  }
  TreeBuilder builder;
  builder.parser = parser.get();
  builder.maxDepth = maxDepth;
  builder.maxElements = maxElements;
  XML_SetUserData(parser.get(), &builder);
  XML_SetElementHandler(parser.get(), OnElementStart, OnElementEnd);
  // XML_TRUE marks the text as complete, so an element left open is an error.
  if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK) {
    // A stop made by a callback also ends here, and expat then reports only an abort, so the
    // builder's flags are asked first.
    if (builder.tooMany) {
      tree.error = "more than " + std::to_string(maxElements) + " elements";
    } else if (builder.failed) {
      tree.error = "out of memory while reading XML";
    } else {
      tree.error = std::string("XML error: ") + XML_ErrorString(XML_GetErrorCode(parser.get())) + " at line " +
                   std::to_string(XML_GetCurrentLineNumber(parser.get()));
    }
    return tree;
  }
  tree.root = std::move(builder.root);
  tree.depthLimited = builder.depthLimited;
  if (!tree.root) tree.error = "no root element";
  return tree;
}

}  // namespace Engine::Vector
