/*
 * Turns SVG text into an SvgDocument in one pass over an XML tree. Convert settles the viewBox and
 * size first, because percentage lengths and the root transform depend on them, then has a
 * Converter index the ids and walk the elements, handing transform, opacity and inherited style
 * down the recursion. Two kinds of trouble are kept apart: a fatal message discards the drawing,
 * while a Problems list counts faults that cost just one value or shape. ParseSvg turns either
 * into a single log warning, and LoadSvgFile merely supplies it with the bytes of a file.
 */
#include "engine/vector/svg_parser.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/vector/number_reader.h"
#include "engine/vector/path_builder.h"
#include "engine/vector/path_data.h"
#include "engine/vector/svg_style.h"
#include "engine/vector/svg_values.h"
#include "engine/vector/xml_tree.h"

namespace Engine::Vector {
namespace {

// Deeper nesting is dropped so that the recursive walk below stays shallow.
constexpr int kMaxDepth = 100;
// 32u << 20 is 33554432 bytes. Keep it a whole number of MiB, since the message in Convert shifts
// it back by 20 and prints 32.
constexpr std::size_t kMaxDocumentBytes = 32u << 20;
// Far above any picture (an emoji has tens of elements), far below what would exhaust memory.
constexpr std::size_t kMaxElements = 200000;
// Counts the gradients looked at along a chain of hrefs, so two gradients that refer to each other
// end the search after eight steps instead of looping.
constexpr int kMaxHrefHops = 8;

// Collects the faults that do not stop the parse. The first message is kept in full and later ones
// are just counted, so a badly broken file costs one stored string and one log line.
class Problems {
 public:
  // The count goes up with each call, but the message is moved into place on the first call alone;
  // the later ones are dropped here.
  void Add(std::string message) {
    if (count++ == 0) first = std::move(message);
  }
  int Count() const { return count; }
  const std::string& First() const { return first; }

 private:
  std::string first;
  int count = 0;
};

// Attribute text in a message, cut short: a fault in a long value needs no full copy in the log.
std::string Quote(std::string_view value) {
  // Counted in bytes, not characters. The closing quote is part of both endings below, so a value
  // of exactly 40 bytes is shown whole and one of 41 gets the dots.
  constexpr std::size_t kMaxQuoted = 40;
  std::string quoted = "'";
  quoted += value.substr(0, kMaxQuoted);
  quoted += value.size() > kMaxQuoted ? "...'" : "'";
  return quoted;
}

// Names an element for a message as its tag plus, when it has one, its id, for example <rect
// id='door'>. The id goes through Quote, so a long one is cut too.
std::string Describe(const XmlElement& e) {
  const std::string* id = e.Attribute("id");
  return "<" + e.name + (id != nullptr ? " id=" + Quote(*id) : std::string()) + ">";
}

// Walks the element tree and fills the document. IndexIds must run before WalkChildren: url()
// paints are looked up in that index, and with an empty one they would count as unknown. The
// document and problem list are held by reference and the index holds raw pointers into the XML
// tree, so all three must outlive the converter.
class Converter {
 public:
  Converter(SvgDocument& document, Problems& problems, const Rect& viewBox)
      : document(document), problems(problems), viewBox(viewBox) {
    // The normalised diagonal that percentages of neither width nor height refer to, such as a
    // circle's r or a stroke width. A 100 by 100 viewBox gives sqrt((10000 + 10000) / 2) = 100, so
    // 5% is 5 units there.
    diagonal = std::sqrt((viewBox.width * viewBox.width + viewBox.height * viewBox.height) / 2.0);
  }

  void IndexIds(const XmlElement& root) {
    // An explicit stack in place of recursion. It visits the whole tree, defs included, because
    // gradients usually sit in parts that Walk skips.
    std::vector<const XmlElement*> stack{&root};
    while (!stack.empty()) {
      const XmlElement* e = stack.back();
      stack.pop_back();
      if (const std::string* id = e->Attribute("id")) elementsById.emplace(*id, e);
      for (const auto& child : e->children) stack.push_back(child.get());
    }
  }

  // Resolves the style of one element on top of its parent's inherited values. A value that its
  // property refuses becomes a problem naming property, value and element, and the rest of the
  // style still applies.
  SvgElementStyle Style(const XmlElement& e, const SvgStyle& parent) {
    return ResolveSvgStyle(e, parent, diagonal, [&](std::string_view property, std::string_view value) {
      problems.Add("bad " + std::string(property) + " " + Quote(value) + " in " + Describe(e));
    });
  }

  // The element's own transform attribute, without its ancestors'. A missing or malformed one
  // gives the default Affine2D, used here as the identity, so the shape is still drawn, just not
  // moved.
  Affine2D OwnTransform(const XmlElement& e) {
    const std::string* text = e.Attribute("transform");
    if (text == nullptr) return {};
    std::optional<Affine2D> m = ParseSvgTransform(*text);
    if (!m) {
      problems.Add("bad transform " + Quote(*text) + " in " + Describe(e));
      return {};
    }
    return *m;
  }

  // Visits the children in document order, which becomes paint order as nodes are appended. The
  // parent argument is the index of a node already in the document; Convert starts the walk with
  // the root's.
  void WalkChildren(const XmlElement& e, int parent, const Affine2D& transform, float opacity,
                    const SvgStyle& style) {
    for (const auto& child : e.children) Walk(*child, parent, transform, opacity, style);
  }

 private:
  // Adds one element and, for a group, its subtree. The node goes into the document before its
  // children, so a parent's index is known when they need it and is smaller than theirs.
  void Walk(const XmlElement& e, int parent, const Affine2D& parentTransform, float parentOpacity,
            const SvgStyle& parentStyle) {
    if (!e.svg) return;
    bool group = e.name == "g" || e.name == "a";
    bool shape = e.name == "path" || e.name == "rect" || e.name == "circle" || e.name == "ellipse" ||
                 e.name == "line" || e.name == "polyline" || e.name == "polygon";
    if (!group && !shape) return;  // defs, gradients, text, images and the rest draw nothing here
    SvgElementStyle style = Style(e, parentStyle);
    // Drops the element with its whole subtree, so a child cannot switch itself back on.
    // Visibility works differently: the node stays with its geometry, ResolvePaints disables its
    // paints, and a child may set itself visible again.
    if (!style.displayed) return;
    SvgNode node;
    node.kind = shape ? SvgNodeKind::Shape : SvgNodeKind::Group;
    node.element = e.name;
    if (const std::string* id = e.Attribute("id")) node.id = *id;
    node.parent = parent;
    // Parent on the left: a point passes through the element's own transform first and the
    // ancestors' afterwards, ending in viewport space.
    node.transform = parentTransform * OwnTransform(e);
    node.opacity = parentOpacity * style.opacity;
    if (shape) {
      node.contours = Geometry(e);
      ResolvePaints(e, style.inherited, node);
    }
    // Taken out before the node is moved away. The children get these copies and not references
    // into the document, whose node storage may move as they are added.
    Affine2D transform = node.transform;
    float opacity = node.opacity;
    int index = document.AddNode(std::move(node));
    if (group) WalkChildren(e, index, transform, opacity, style.inherited);
  }

  // Reads a length attribute in user units, with reference as what 100% means. A missing attribute
  // gives the fallback silently; an unreadable one gives it too, but is reported.
  double Length(const XmlElement& e, std::string_view attribute, double reference, double fallback = 0) {
    const std::string* text = e.Attribute(attribute);
    if (text == nullptr) return fallback;
    std::optional<double> v = ParseSvgLength(*text, reference);
    if (!v) {
      problems.Add("bad " + std::string(attribute) + " " + Quote(*text) + " in " + Describe(e));
      return fallback;
    }
    return *v;
  }

  // For the radii, where absent or "auto" means taking the other axis's value, which differs from
  // an explicit 0. The fallback of -1 folds an unreadable value into the same test that turns
  // negative ones into "not given".
  std::optional<double> OptionalLength(const XmlElement& e, std::string_view attribute, double reference) {
    const std::string* text = e.Attribute(attribute);
    if (text == nullptr || TrimSvgSpaces(*text) == "auto") return std::nullopt;
    double v = Length(e, attribute, reference, -1);
    return v >= 0 ? std::optional<double>(v) : std::nullopt;
  }

  // Builds the contours in the element's own user space; the node's transform is kept apart. An
  // empty result means nothing to draw, yet Walk still adds the node, so its id can be found.
  std::vector<Contour> Geometry(const XmlElement& e) {
    PathBuilder b;
    double w = viewBox.width, h = viewBox.height;
    auto f = [](double v) { return static_cast<float>(v); };
    if (e.name == "path") {
      const std::string* d = e.Attribute("d");
      if (d == nullptr) return {};
      PathData data = ParsePathData(*d);
      // A fault in the data is reported, but the contours that came back with it are still used,
      // so a path broken near its end need not vanish.
      if (!data.ok) problems.Add("bad path data at offset " + std::to_string(data.errorOffset) + " in " + Describe(e));
      return std::move(data.contours);
    }
    if (e.name == "rect") {
      Rect r{f(Length(e, "x", w)), f(Length(e, "y", h)), f(Length(e, "width", w)), f(Length(e, "height", h))};
      // Zero and negative sizes both draw nothing, but a zero, which is also what a missing
      // attribute gives, is valid SVG and stays silent.
      if (r.width < 0 || r.height < 0) problems.Add("negative size in " + Describe(e));
      if (r.width <= 0 || r.height <= 0) return {};
      std::optional<double> rx = OptionalLength(e, "rx", w), ry = OptionalLength(e, "ry", h);
      // One radius given alone serves both axes: rx="4" without ry gives 4 by 4, and so does
      // ry="4" without rx. With neither, both are 0.
      double radiusX = rx ? *rx : (ry ? *ry : 0), radiusY = ry ? *ry : radiusX;
      b.AddRect(r, {f(radiusX), f(radiusY)});
    } else if (e.name == "circle" || e.name == "ellipse") {
      Vec2 c{f(Length(e, "cx", w)), f(Length(e, "cy", h))};
      Vec2 r;
      if (e.name == "circle") {
        r.x = r.y = f(Length(e, "r", diagonal));
      } else {
        std::optional<double> rx = OptionalLength(e, "rx", w), ry = OptionalLength(e, "ry", h);
        // Each radius borrows the other when it is not given; with both missing they become 0 and
        // the test below drops the shape.
        r = {f(rx ? *rx : ry.value_or(0)), f(ry ? *ry : rx.value_or(0))};
      }
      if (r.x <= 0 || r.y <= 0) return {};
      b.AddEllipse(c, r);
    } else if (e.name == "line") {
      b.MoveTo({f(Length(e, "x1", w)), f(Length(e, "y1", h))});
      b.LineTo({f(Length(e, "x2", w)), f(Length(e, "y2", h))});
    } else {
      // What remains is polyline and polygon, as Walk lets no other names through. Numbers read
      // before a fault stay in v, so the points up to it are still drawn.
      std::vector<float> v;
      const std::string* points = e.Attribute("points");
      if (points != nullptr && !ParseSvgNumbers(*points, v)) problems.Add("bad points in " + Describe(e));
      if (v.size() % 2 != 0) {
        problems.Add("odd number of coordinates in " + Describe(e));
        // A coordinate without a partner cannot form a point, so "0,0 10,0 10" keeps two points
        // and loses the last 10.
        v.pop_back();
      }
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        if (i == 0) {
          b.MoveTo({v[0], v[1]});
        } else {
          b.LineTo({v[i], v[i + 1]});
        }
      }
      if (e.name == "polygon") b.Close();
    }
    return b.Finish();
  }

  // Reduces a paint to one flat colour, or to nullopt for no paint. A url() is tried as a gradient
  // first; when that yields nothing, its fallback takes over and passes through the same two tests
  // below as a direct paint.
  std::optional<Color> ResolvePaint(const SvgPaint& paint, const SvgStyle& style, const XmlElement& e) {
    SvgPaintKind kind = paint.kind;
    Color color = paint.color;
    if (kind == SvgPaintKind::Url) {
      if (std::optional<Color> g = GradientColor(paint.url)) return g;
      // Reported just when the id is missing from the file and no fallback was given. An id that
      // belongs to something else, such as a pattern, paints nothing without a message.
      if (paint.fallbackKind == SvgPaintKind::None && elementsById.count(paint.url) == 0) {
        problems.Add("unknown paint " + Quote("#" + paint.url) + " in " + Describe(e));
      }
      kind = paint.fallbackKind;
      color = paint.fallbackColor;
    }
    if (kind == SvgPaintKind::CurrentColor) return style.color;
    if (kind == SvgPaintKind::Color) return color;
    return std::nullopt;
  }

  // Copies the resolved style into the node. A disabled paint still gets black and the other
  // settings, so code that enables it later finds usable values.
  void ResolvePaints(const XmlElement& e, const SvgStyle& style, SvgNode& node) {
    std::optional<Color> fill = ResolvePaint(style.fill, style, e);
    std::optional<Color> stroke = ResolvePaint(style.stroke, style, e);
    // A line encloses nothing, so SVG never fills it.
    node.fill.enabled = fill.has_value() && style.visible && e.name != "line";
    node.fill.color = fill.value_or(Color::Black());
    node.fill.opacity = style.fillOpacity;
    node.fill.rule = style.fillRule;
    node.stroke.enabled = stroke.has_value() && style.visible;
    node.stroke.color = stroke.value_or(Color::Black());
    node.stroke.opacity = style.strokeOpacity;
    node.stroke.width = style.strokeWidth;
    node.stroke.join = style.join;
    node.stroke.cap = style.cap;
    node.stroke.miterLimit = style.miterLimit;
  }

  // A gradient stands in as the average of its colour ramp: the drawings use gradients for soft
  // shading, and one flat colour keeps each region a single colour to tap and recolour.
  std::optional<Color> GradientColor(const std::string& id) {
    auto cached = gradientCache.find(id);
    if (cached != gradientCache.end()) return cached->second;
    std::optional<Color> result;
    auto it = elementsById.find(id);
    // Follows href from gradient to gradient until one has stops of its own, since SVG lets a
    // gradient borrow another's. A missing target, an element of another kind or a reference
    // outside this document ends the search with no colour.
    for (int hop = 0; hop < kMaxHrefHops && it != elementsById.end(); ++hop) {
      const XmlElement& g = *it->second;
      if (!g.svg || (g.name != "linearGradient" && g.name != "radialGradient")) break;
      result = AverageStops(g);
      if (result) break;
      const std::string* href = g.Attribute("href");
      if (href == nullptr) href = g.Attribute("xlink:href");
      if (href == nullptr || href->empty() || href->front() != '#') break;
      it = elementsById.find(href->substr(1));
    }
    // Stored under the id first asked for, failures included, so many shapes sharing one gradient
    // cost a single search.
    gradientCache.emplace(id, result);
    return result;
  }

  // Averages the stops in premultiplied form, so that a transparent stop adds no tint. Opaque red
  // at 0 and fully transparent blue at 1 sum to (0.5, 0, 0, 0.5), which divides back to pure red
  // at alpha 0.5. A gradient without stops gives nullopt.
  std::optional<Color> AverageStops(const XmlElement& g) {
    struct Stop {
      float offset;
      Color premultiplied;
    };
    std::vector<Stop> stops;
    for (const auto& child : g.children) {
      if (!child->svg || child->name != "stop") continue;
      float offset = 0;
      // The opacity reader fits here because an offset has the same form: a number or percentage,
      // held to 0..1.
      if (const std::string* o = child->Attribute("offset")) offset = ParseSvgOpacity(*o).value_or(0);
      // Offsets may not run backwards: 0.6 followed by 0.4 counts as 0.6 twice. Without this a
      // span below would be negative and subtract colour.
      if (!stops.empty()) offset = std::max(offset, stops.back().offset);
      Color color = Color::Black();
      float opacity = 1;
      auto read = [&](std::string_view name, std::string_view value) {
        if (name == "stop-color") color = ParseSvgColor(value).value_or(color);
        if (name == "stop-opacity") opacity = ParseSvgOpacity(value).value_or(opacity);
      };
      if (const std::string* c = child->Attribute("stop-color")) read("stop-color", *c);
      if (const std::string* o = child->Attribute("stop-opacity")) read("stop-opacity", *o);
      // Read after the two attributes so that the style attribute wins. Other property names in it
      // pass through read without effect.
      if (const std::string* style = child->Attribute("style")) ForEachStyleDeclaration(*style, read);
      float a = color.a * opacity;
      stops.push_back({offset, {color.r * a, color.g * a, color.b * a, a}});
    }
    if (stops.empty()) return std::nullopt;
    // The mean of the piecewise-linear ramp over 0..1, the ends held flat outside the stops.
    Color sum = Color::Clear();
    auto add = [&](const Color& c, float weight) {
      sum = {sum.r + c.r * weight, sum.g + c.g * weight, sum.b + c.b * weight, sum.a + c.a * weight};
    };
    // The weights add up to 1. White at 0.25 and black at 0.75 give 0.25 * 1 + 0.5 * 0.5 + 0.25 *
    // 0 = 0.5, a middle grey.
    add(stops.front().premultiplied, stops.front().offset);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
      float span = stops[i + 1].offset - stops[i].offset;
      add(Color::Lerp(stops[i].premultiplied, stops[i + 1].premultiplied, 0.5f), span);
    }
    add(stops.back().premultiplied, 1 - stops.back().offset);
    // Avoids dividing by an alpha of about zero. Clear is still a colour, so the shape keeps an
    // enabled but invisible paint, unlike the nullopt of a gradient without stops.
    if (sum.a <= 1e-6f) return Color::Clear();
    return Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
  }

  SvgDocument& document;
  Problems& problems;
  Rect viewBox;
  double diagonal = 0;
  std::unordered_map<std::string, const XmlElement*> elementsById;
  std::unordered_map<std::string, std::optional<Color>> gradientCache;
};

// Maps the viewBox onto the viewport. The box 0 0 100 50 in 200 by 200 pixels has scales 2 and 4;
// the default takes the smaller, leaving 100 pixels free vertically, and the middle alignment
// shifts the drawing down by 50. With slice the larger scale is used, free space turns negative
// and the overflow is split the same way. Both sides of the box must be non-zero.
Affine2D ViewBoxTransform(const Rect& vb, Vec2 size, std::string_view preserveAspectRatio) {
  float sx = size.x / vb.width, sy = size.y / vb.height;
  std::string_view words = TrimSvgSpaces(preserveAspectRatio);
  if (words.rfind("defer", 0) == 0) words = TrimSvgSpaces(words.substr(5));
  std::string_view align = words.substr(0, words.find(' '));
  bool slice = words.find("slice") != std::string_view::npos;
  if (align == "none") return {sx, 0, 0, sy, -vb.x * sx, -vb.y * sy};
  // An alignment keyword has eight characters, as in xMidYMax, with the axis words at positions 1
  // and 5. Another length, the empty string of a missing attribute included, falls back to the
  // centred default.
  if (align.size() != 8) align = "xMidYMid";
  float s = slice ? std::max(sx, sy) : std::min(sx, sy);
  float freeX = size.x - vb.width * s, freeY = size.y - vb.height * s;
  std::string_view ax = align.substr(1, 3), ay = align.substr(5, 3);
  float tx = -vb.x * s + (ax == "Mid" ? freeX / 2 : ax == "Max" ? freeX : 0);
  float ty = -vb.y * s + (ay == "Mid" ? freeY / 2 : ay == "Max" ? freeY : 0);
  return {s, 0, 0, s, tx, ty};
}

// The far corner of everything drawn, for files that give neither a size nor a viewBox.
Vec2 ContentExtent(const SvgDocument& document) {
  Vec2 extent;
  for (const SvgNode& n : document.Nodes()) {
    for (const Contour& c : n.contours) {
      auto grow = [&](Vec2 p) {
        // Taken in viewport space, where the size is measured. A cubic stays within the hull of
        // its control points, so the extent may exceed the curve but does not cut it. Stroke width
        // is not counted.
        p = n.transform.TransformPoint(p);
        extent = {std::max(extent.x, p.x), std::max(extent.y, p.y)};
      };
      grow(c.start);
      for (const CubicSegment& s : c.segments) {
        grow(s.control1);
        grow(s.control2);
        grow(s.end);
      }
    }
  }
  return extent;
}

// Does the whole conversion. When it sets fatal, the returned document is empty; otherwise the
// result is usable and problems holds the smaller faults.
SvgDocument Convert(std::string_view text, std::string& fatal, Problems& problems) {
  if (text.size() > kMaxDocumentBytes) {
    fatal = "the file is larger than " + std::to_string(kMaxDocumentBytes >> 20) + " MiB";
    return {};
  }
  XmlTree tree = ReadXmlTree(text, kMaxDepth, kMaxElements);
  if (!tree.root) {
    fatal = tree.error;
    return {};
  }
  const XmlElement* root = tree.root.get();
  if (root->name != "svg") {
    fatal = "the root element is <" + root->name + ">, not <svg>";
    return {};
  }
  if (!root->svg) {
    fatal = "the root element is not in the SVG namespace";
    return {};
  }
  if (tree.depthLimited) problems.Add("elements nested deeper than " + std::to_string(kMaxDepth) + " were skipped");

  std::optional<Rect> viewBox;
  if (const std::string* vb = root->Attribute("viewBox")) {
    std::vector<float> v;
    // An unreadable viewBox is treated as absent, but one with a zero or negative side is fatal
    // below, as it leaves no area to map.
    if (!ParseSvgNumbers(*vb, v) || v.size() != 4) {
      problems.Add("bad viewBox " + Quote(*vb));
    } else if (v[2] <= 0 || v[3] <= 0) {
      fatal = "the viewBox " + Quote(*vb) + " is empty";
      return {};
    } else {
      viewBox = Rect{v[0], v[1], v[2], v[3]};
    }
  }
  // Root width or height in pixels. A percentage has no outer viewport to refer to here, so it
  // counts as missing, just like "auto", and the size comes from the viewBox or the content.
  auto rootLength = [&](std::string_view attribute) -> std::optional<float> {
    const std::string* t = root->Attribute(attribute);
    if (t == nullptr || t->find('%') != std::string::npos || TrimSvgSpaces(*t) == "auto") return std::nullopt;
    std::optional<double> v = ParseSvgLength(*t, 0);
    if (!v) problems.Add("bad " + std::string(attribute) + " " + Quote(*t) + " on <svg>");
    return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
  };
  std::optional<float> width = rootLength("width"), height = rootLength("height");
  if ((width && *width <= 0) || (height && *height <= 0)) {
    fatal = "the size is empty";
    return {};
  }
  // A missing dimension follows the viewBox, keeping its aspect when the other one is given.
  Vec2 size;
  if (viewBox) {
    // With a viewBox of 200 by 100 and just width="50", the aspect is 2 and the height becomes 25.
    float aspect = viewBox->width / viewBox->height;
    size.x = width ? *width : (height ? *height * aspect : viewBox->width);
    size.y = height ? *height : (width ? *width / aspect : viewBox->height);
  } else {
    // A 0 stands for "not known yet" and is replaced from the content extent once the shapes
    // exist.
    size = {width.value_or(0), height.value_or(0)};
  }
  Rect userBox = viewBox.value_or(Rect{0, 0, size.x, size.y});

  SvgDocument document;
  Converter converter(document, problems, userBox);
  converter.IndexIds(*root);
  SvgElementStyle rootStyle = converter.Style(*root, SvgStyle{});
  SvgNode rootNode;
  rootNode.element = "svg";
  if (const std::string* id = root->Attribute("id")) rootNode.id = *id;
  rootNode.transform = converter.OwnTransform(*root);
  if (viewBox && size.x > 0 && size.y > 0) {
    const std::string* par = root->Attribute("preserveAspectRatio");
    // The viewBox mapping sits on the right, so it acts on the drawing's points before the root's
    // own transform does.
    rootNode.transform = rootNode.transform * ViewBoxTransform(*viewBox, size, par ? *par : "");
  }
  rootNode.opacity = rootStyle.opacity;
  // A copy: adding nodes moves the ones already stored.
  Affine2D rootTransform = rootNode.transform;
  int rootIndex = document.AddNode(std::move(rootNode));
  // With display "none" on the root the children are left out, but node 0 has already been added,
  // so the document is not empty.
  if (rootStyle.displayed) {
    converter.WalkChildren(*root, rootIndex, rootTransform, rootStyle.opacity, rootStyle.inherited);
  }
  // Has to follow the walk, because the extent is measured on the converted shapes.
  if (size.x <= 0 || size.y <= 0) {
    Vec2 extent = ContentExtent(document);
    if (size.x <= 0) size.x = extent.x;
    if (size.y <= 0) size.y = extent.y;
  }
  document.SetViewport(size, viewBox.value_or(Rect{0, 0, size.x, size.y}));
  bool drawable = false;
  for (const SvgNode& n : document.Nodes()) drawable = drawable || !n.contours.empty();
  if (!drawable) problems.Add("nothing to draw: no shape with geometry in the subset read here");
  return document;
}

}  // namespace

// The one place that logs parse trouble. Exceptions from the conversion, such as a failed
// allocation, are caught and treated like a fatal message, so the caller gets an empty document
// instead.
SvgDocument ParseSvg(std::string_view text, std::string_view name) {
  std::string fatal;
  Problems problems;
  SvgDocument document;
  try {
    document = Convert(text, fatal, problems);
  } catch (const std::exception& e) {
    fatal = e.what();
    document = {};
  } catch (...) {
    fatal = "unknown failure";
    document = {};
  }
  std::string label = "Vector drawing '" + std::string(name) + "'";
  if (!fatal.empty()) {
    Log::Warning(label + " is empty: " + fatal);
    return {};
  }
  if (problems.Count() > 0) {
    // The first fault is printed in full and the others as a number: three faults give the first
    // message and "(and 2 more faults)".
    std::string more = problems.Count() > 1 ? " (and " + std::to_string(problems.Count() - 1) + " more faults)" : "";
    Log::Warning(label + ": " + problems.First() + more);
  }
  return document;
}

// Reads the file in binary mode, so the bytes reach the parser unchanged, and uses the path as the
// label. A file that cannot be opened gives a warning and an empty document.
SvgDocument LoadSvgFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Warning("Vector drawing '" + path + "' could not be read");
    return {};
  }
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return ParseSvg(text, path);
}

}  // namespace Engine::Vector
