// SvgStyle: the cascade of the painting properties our drawings use. Presentation attributes
// apply first and the style attribute wins over them; inherited properties flow to children,
// while opacity and display stay with their element.
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/vector/svg_document.h"
#include "engine/vector/svg_values.h"
#include "engine/vector/xml_tree.h"

namespace Engine::Vector {

struct SvgStyle {
  SvgPaint fill{SvgPaintKind::Color};
  float fillOpacity = 1;
  FillRule fillRule = FillRule::NonZero;
  SvgPaint stroke;
  float strokeWidth = 1;
  float strokeOpacity = 1;
  LineJoin join = LineJoin::Miter;
  LineCap cap = LineCap::Butt;
  float miterLimit = 4;
  Color color = Color::Black();  // what currentColor means
  bool visible = true;
};

struct SvgElementStyle {
  SvgStyle inherited;
  float opacity = 1;
  bool displayed = true;
};

// Told about every value that its property does not take; that property keeps its parent's value.
using SvgStyleFault = std::function<void(std::string_view property, std::string_view value)>;

// diagonal: what a percentage stroke width is of (the normalised viewBox diagonal).
SvgElementStyle ResolveSvgStyle(const XmlElement& element, const SvgStyle& parent, double diagonal,
                                const SvgStyleFault& onFault);

// Calls visit(name, value) for each "name: value" in a style attribute.
void ForEachStyleDeclaration(std::string_view style,
                             const std::function<void(std::string_view, std::string_view)>& visit);

}  // namespace Engine::Vector
