// SVG attribute value syntax: colours (#rgb, #rgba, #rrggbb, #rrggbbaa, rgb()/rgba(), the CSS
// named colours, transparent), lengths with units, opacities, transform lists, paints and number
// lists. Each returns empty for text it does not accept, so the caller decides what a fault means.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine::Vector {

std::optional<Color> ParseSvgColor(std::string_view text);
// A number with an optional absolute unit (px, pt, pc, mm, cm, in, em, ex); "%" is of reference.
std::optional<double> ParseSvgLength(std::string_view text, double percentReference);
// A number or a percentage, clamped to 0..1.
std::optional<float> ParseSvgOpacity(std::string_view text);
// matrix, translate, scale, rotate (with an optional centre), skewX and skewY, in list order.
std::optional<Affine2D> ParseSvgTransform(std::string_view text);
// Numbers separated by spaces and commas (points, viewBox); false on the first bad number.
bool ParseSvgNumbers(std::string_view text, std::vector<float>& out);

enum class SvgPaintKind { None, Color, Url, CurrentColor };

struct SvgPaint {
  SvgPaintKind kind = SvgPaintKind::None;
  Color color = Color::Black();
  std::string url;  // the id after '#', for Url
  // What a Url paint falls back to when the id names nothing usable.
  SvgPaintKind fallbackKind = SvgPaintKind::None;
  Color fallbackColor = Color::Black();
};

std::optional<SvgPaint> ParseSvgPaint(std::string_view text);

std::string_view TrimSvgSpaces(std::string_view text);

}  // namespace Engine::Vector
