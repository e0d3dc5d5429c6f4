/*
 * Works out the style of one element from its parent's. ResolveSvgStyle starts with a copy of the
 * inherited values, then runs the attributes and after them the declarations of the style
 * attribute through the same ApplyProperty, so the later source overwrites the earlier. A value
 * that cannot be parsed leaves its target untouched and is passed to the fault callback.
 */
#include "engine/vector/svg_style.h"

#include <optional>
#include <string>

namespace Engine::Vector {
namespace {

// Keep in step with ApplyProperty: a name missing here is ignored before its branch is reached,
// and a name without a branch there is accepted with no effect.
constexpr std::string_view kProperties[] = {
    "fill",           "fill-opacity",    "fill-rule",      "stroke",            "stroke-width",
    "stroke-opacity", "stroke-linejoin", "stroke-linecap", "stroke-miterlimit", "opacity",
    "color",          "display",         "visibility"};

bool IsProperty(std::string_view name) {
  for (std::string_view p : kProperties) {
    if (p == name) return true;
  }
  return false;
}

// Writes the target on success alone, so a bad value leaves what was inherited or set before. The
// result tells the caller whether to report a fault.
template <typename T>
bool Assign(T& target, const std::optional<T>& value) {
  if (!value) return false;
  target = *value;
  return true;
}

// Applies one property and returns false when its value is not accepted. Opacity and display go to
// the element itself, the others to the part its children inherit.
bool ApplyProperty(SvgElementStyle& s, std::string_view name, std::string_view value, double diagonal) {
  value = TrimSvgSpaces(value);
  // The inherited part already holds the parent's value, so there is nothing to write.
  if (value == "inherit") return true;
  SvgStyle& st = s.inherited;
  if (name == "fill") return Assign(st.fill, ParseSvgPaint(value));
  if (name == "stroke") return Assign(st.stroke, ParseSvgPaint(value));
  if (name == "fill-opacity") return Assign(st.fillOpacity, ParseSvgOpacity(value));
  if (name == "stroke-opacity") return Assign(st.strokeOpacity, ParseSvgOpacity(value));
  if (name == "opacity") return Assign(s.opacity, ParseSvgOpacity(value));
  if (name == "color") return Assign(st.color, ParseSvgColor(value));
  if (name == "fill-rule") {
    if (value != "nonzero" && value != "evenodd") return false;
    st.fillRule = value == "evenodd" ? FillRule::EvenOdd : FillRule::NonZero;
    return true;
  }
  if (name == "stroke-width") {
    std::optional<double> w = ParseSvgLength(value, diagonal);
    // A zero width is valid and draws nothing; a negative one is a fault.
    if (!w || *w < 0) return false;
    st.strokeWidth = static_cast<float>(*w);
    return true;
  }
  if (name == "stroke-miterlimit") {
    std::optional<double> m = ParseSvgLength(value, 0);
    if (!m || *m < 1) return false;
    st.miterLimit = static_cast<float>(*m);
    return true;
  }
  if (name == "stroke-linejoin") {
    if (value == "miter" || value == "miter-clip" || value == "arcs") {
      st.join = LineJoin::Miter;
    } else if (value == "round") {
      st.join = LineJoin::Round;
    } else if (value == "bevel") {
      st.join = LineJoin::Bevel;
    } else {
      return false;
    }
    return true;
  }
  if (name == "stroke-linecap") {
    if (value == "butt") {
      st.cap = LineCap::Butt;
    } else if (value == "round") {
      st.cap = LineCap::Round;
    } else if (value == "square") {
      st.cap = LineCap::Square;
    } else {
      return false;
    }
    return true;
  }
  if (name == "display") {
    s.displayed = value != "none";
    return true;
  }
  if (name == "visibility") {
    st.visible = value == "visible";
    return true;
  }
  return true;
}

}  // namespace

void ForEachStyleDeclaration(std::string_view style,
                             const std::function<void(std::string_view, std::string_view)>& visit) {
  while (!style.empty()) {
    std::size_t end = style.find(';');
    std::string_view declaration = style.substr(0, end);
    // Step past this declaration before looking at it, so that the continue below cannot loop on
    // the same text. Empty pieces, as after a trailing semicolon, are skipped there.
    style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
    std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    visit(TrimSvgSpaces(declaration.substr(0, colon)), TrimSvgSpaces(declaration.substr(colon + 1)));
  }
}

SvgElementStyle ResolveSvgStyle(const XmlElement& element, const SvgStyle& parent, double diagonal,
                                const SvgStyleFault& onFault) {
  SvgElementStyle s;
  s.inherited = parent;
  auto apply = [&](std::string_view name, std::string_view value) {
    // Ordinary attributes such as d or id come through here as well; the name test keeps them from
    // being treated as styles.
    if (IsProperty(name) && !ApplyProperty(s, name, value, diagonal)) onFault(name, value);
  };
  for (const auto& [name, value] : element.attributes) apply(name, value);
  if (const std::string* style = element.Attribute("style")) ForEachStyleDeclaration(*style, apply);
  return s;
}

}  // namespace Engine::Vector
