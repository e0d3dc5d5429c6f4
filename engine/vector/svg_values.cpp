/*
 * Parsers for the small value languages inside SVG attributes: colours, lengths, opacities,
 * transforms, number lists and paints. They share NumberReader for numbers and separators, and
 * most report failure as nullopt, leaving it to the caller to pick a fallback and word the
 * message. ParseSvgPaint builds on ParseSvgColor, which in turn chooses between hex, functional
 * and named notation. Nothing is kept between calls.
 */
#include "engine/vector/svg_values.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/vector/number_reader.h"

namespace Engine::Vector {
namespace {

// CSS fixes an inch at 96 pixels, whatever the screen; the absolute units below derive from it.
constexpr double kPxPerInch = 96.0;
// Font sizes are not tracked, so em takes this fixed size, the usual browser default, and ex half
// of it.
constexpr double kPxPerEm = 16.0;

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// Sorted by name for the binary search below.
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xf0f8ff}, {"antiquewhite", 0xfaebd7}, {"aqua", 0x00ffff}, {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff}, {"beige", 0xf5f5dc}, {"bisque", 0xffe4c4}, {"black", 0x000000},
    {"blanchedalmond", 0xffebcd}, {"blue", 0x0000ff}, {"blueviolet", 0x8a2be2}, {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887}, {"cadetblue", 0x5f9ea0}, {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e}, {"coral", 0xff7f50}, {"cornflowerblue", 0x6495ed}, {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c}, {"cyan", 0x00ffff}, {"darkblue", 0x00008b}, {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b}, {"darkgray", 0xa9a9a9}, {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9}, {"darkkhaki", 0xbdb76b}, {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f}, {"darkorange", 0xff8c00}, {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000}, {"darksalmon", 0xe9967a}, {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b}, {"darkslategray", 0x2f4f4f}, {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1}, {"darkviolet", 0x9400d3}, {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff}, {"dimgray", 0x696969}, {"dimgrey", 0x696969}, {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222}, {"floralwhite", 0xfffaf0}, {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff}, {"gainsboro", 0xdcdcdc}, {"ghostwhite", 0xf8f8ff}, {"gold", 0xffd700},
    {"goldenrod", 0xdaa520}, {"gray", 0x808080}, {"green", 0x008000}, {"greenyellow", 0xadff2f},
    {"grey", 0x808080}, {"honeydew", 0xf0fff0}, {"hotpink", 0xff69b4}, {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082}, {"ivory", 0xfffff0}, {"khaki", 0xf0e68c}, {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5}, {"lawngreen", 0x7cfc00}, {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6}, {"lightcoral", 0xf08080}, {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2}, {"lightgray", 0xd3d3d3}, {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3}, {"lightpink", 0xffb6c1}, {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa}, {"lightskyblue", 0x87cefa}, {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899}, {"lightsteelblue", 0xb0c4de}, {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00}, {"limegreen", 0x32cd32}, {"linen", 0xfaf0e6}, {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"mediumaquamarine", 0x66cdaa}, {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3}, {"mediumpurple", 0x9370db}, {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee}, {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585}, {"midnightblue", 0x191970}, {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1}, {"moccasin", 0xffe4b5}, {"navajowhite", 0xffdead}, {"navy", 0x000080},
    {"oldlace", 0xfdf5e6}, {"olive", 0x808000}, {"olivedrab", 0x6b8e23}, {"orange", 0xffa500},
    {"orangered", 0xff4500}, {"orchid", 0xda70d6}, {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98}, {"paleturquoise", 0xafeeee}, {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5}, {"peachpuff", 0xffdab9}, {"peru", 0xcd853f}, {"pink", 0xffc0cb},
    {"plum", 0xdda0dd}, {"powderblue", 0xb0e0e6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399},
    {"red", 0xff0000}, {"rosybrown", 0xbc8f8f}, {"royalblue", 0x4169e1}, {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072}, {"sandybrown", 0xf4a460}, {"seagreen", 0x2e8b57}, {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d}, {"silver", 0xc0c0c0}, {"skyblue", 0x87ceeb}, {"slateblue", 0x6a5acd},
    {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xfffafa}, {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4}, {"tan", 0xd2b48c}, {"teal", 0x008080}, {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347}, {"turquoise", 0x40e0d0}, {"violet", 0xee82ee}, {"wheat", 0xf5deb3},
    {"white", 0xffffff}, {"whitesmoke", 0xf5f5f5}, {"yellow", 0xffff00}, {"yellowgreen", 0x9acd32},
};

// Returns 0 to 15, or -1 for a character that is no hex digit; ParseHex relies on the negative
// value to refuse the text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes the digits after the '#': three or six for a colour, four or eight with alpha at the end.
// Another length or a character that is not a hex digit gives nullopt.
std::optional<Color> ParseHex(std::string_view hex) {
  std::array<int, 8> digits{};
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    digits[i] = HexValue(hex[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  auto channel = [&](std::size_t i) {
    bool shortForm = hex.size() <= 4;
    // A short digit stands for itself doubled, and 17 * d equals 16 * d + d: "8" becomes 136, the
    // same as "88", and "f" becomes 255.
    int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    return static_cast<float>(v) / 255.0f;
  };
  bool hasAlpha = hex.size() == 4 || hex.size() == 8;
  return Color{channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 1.0f};
}

// rgb(255, 0, 0), rgb(100%, 0%, 0%), rgba(255 0 0 / 50%) and mixtures of those separators.
std::optional<Color> ParseFunctional(std::string_view args) {
  // Works on the text between the brackets. Three numbers make an opaque colour, since alpha
  // starts at 1, and a fourth replaces that alpha.
  NumberReader r(args);
  std::array<float, 4> values{0, 0, 0, 1};
  int count = 0;
  while (!r.AtEnd() && count < 4) {
    // Alpha needs a slash or comma before it, whereas the first three numbers may be parted by
    // spaces alone.
    if (count == 3 && !r.Consume('/') && !r.Consume(',')) return std::nullopt;
    if (count > 0 && count < 3) r.SkipSeparator();
    double v = 0;
    if (!r.ReadNumber(v)) return std::nullopt;
    bool percent = r.Consume('%');
    // A plain channel counts to 255 but a plain alpha to 1, so "255 0 0 / 0.5" gives (1, 0, 0,
    // 0.5). Percentages are divided by 100 for both, and out-of-range results are clamped.
    float unit = count == 3 ? 1.0f : 255.0f;
    values[static_cast<std::size_t>(count)] =
        Mathf::Clamp01(static_cast<float>(percent ? v / 100.0 : v / unit));
    ++count;
    r.SkipSpaces();
  }
  // The loop stops after four values, so text left over, such as a fifth number, is caught here.
  if ((count != 3 && count != 4) || !r.AtEnd()) return std::nullopt;
  return Color{values[0], values[1], values[2], values[3]};
}

}  // namespace

// Returns a view into the caller's text, not a copy, so it is valid just as long as that text.
// Blank input gives an empty view.
std::string_view TrimSvgSpaces(std::string_view s) {
  while (!s.empty() && NumberReader::IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && NumberReader::IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Accepts '#' notation, rgb() and rgba(), "transparent" and the named colours, ignoring letter
// case. Text that fits none of them gives nullopt.
std::optional<Color> ParseSvgColor(std::string_view text) {
  text = TrimSvgSpaces(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') return ParseHex(text.substr(1));
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Both spellings take three or four values. The bracket is part of the prefix, so "rgb(" cannot
  // match the start of "rgba(".
  for (std::string_view prefix : {"rgba(", "rgb("}) {
    if (lower.rfind(prefix, 0) == 0) {
      if (lower.back() != ')') return std::nullopt;
      std::string_view view(lower);
      return ParseFunctional(view.substr(prefix.size(), view.size() - prefix.size() - 1));
    }
  }
  if (lower == "transparent") return Color::Clear();
  // lower_bound gives the first name not less than the text, which may be a different name or the
  // end of the table; hence both checks below.
  auto it = std::lower_bound(std::begin(kNamedColors), std::end(kNamedColors), std::string_view(lower),
                             [](const NamedColor& c, std::string_view name) { return c.name < name; });
  if (it != std::end(kNamedColors) && it->name == lower) return Color::FromHex(it->rgb);
  return std::nullopt;
}

// Converts a length to user units. "72pt" gives 72 * 96 / 72 = 96, and "50%" with a reference of
// 200 gives 100. The sign is kept, so callers that need a positive length check it themselves.
std::optional<double> ParseSvgLength(std::string_view text, double percentReference) {
  NumberReader r(TrimSvgSpaces(text));
  double v = 0;
  if (!r.ReadNumber(v)) return std::nullopt;
  // Whatever follows the number must match a unit exactly; an empty rest is the plain number, and
  // an unknown unit gives nullopt.
  std::string_view unit = r.Rest();
  struct Unit {
    std::string_view name;
    double px;
  };
  static constexpr Unit kUnits[] = {{"", 1},
                                    {"px", 1},
                                    {"pt", kPxPerInch / 72},
                                    {"pc", kPxPerInch / 6},
                                    {"mm", kPxPerInch / 25.4},
                                    {"cm", kPxPerInch / 2.54},
                                    {"in", kPxPerInch},
                                    {"em", kPxPerEm},
                                    {"ex", kPxPerEm / 2}};
  if (unit == "%") return v / 100.0 * percentReference;
  for (const Unit& u : kUnits) {
    if (unit == u.name) return v * u.px;
  }
  return std::nullopt;
}

// Reads a number or percentage and clamps it: "50%" gives 0.5 and "1.7" gives 1. Text after the
// number is a fault.
std::optional<float> ParseSvgOpacity(std::string_view text) {
  NumberReader r(TrimSvgSpaces(text));
  double v = 0;
  if (!r.ReadNumber(v)) return std::nullopt;
  if (r.Consume('%')) v /= 100.0;
  if (!r.AtEnd()) return std::nullopt;
  return Mathf::Clamp01(static_cast<float>(v));
}

// Reads a list of transform functions and multiplies them into one matrix. One unknown name or
// wrong argument count fails the whole list, so a caller does not get half a transform. Empty text
// leaves the starting matrix unchanged.
std::optional<Affine2D> ParseSvgTransform(std::string_view text) {
  NumberReader r(text);
  Affine2D result;
  while (true) {
    r.SkipSeparator();
    if (r.AtEnd()) break;
    std::string_view rest = r.Rest();
    std::size_t nameLength = 0;
    while (nameLength < rest.size() && std::isalpha(static_cast<unsigned char>(rest[nameLength]))) ++nameLength;
    std::string_view name = rest.substr(0, nameLength);
    // The name is a view into the text, so moving the reader past it does not disturb the
    // comparisons below.
    for (std::size_t i = 0; i < nameLength; ++i) r.Advance();
    if (name.empty() || !r.Consume('(')) return std::nullopt;
    float v[6] = {};
    int n = 0;
    // Stops at six values, the most a function here takes. A seventh then stands where the closing
    // bracket should be and fails the list.
    while (n < 6 && r.ReadNumber(v[n])) {
      ++n;
      r.SkipSeparator();
    }
    if (!r.Consume(')')) return std::nullopt;
    Affine2D m;
    if (name == "matrix" && n == 6) {
      m = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (name == "translate" && (n == 1 || n == 2)) {
      m = Affine2D::Translation({v[0], n == 2 ? v[1] : 0});
    } else if (name == "scale" && (n == 1 || n == 2)) {
      // A single factor scales both axes, whereas a single translate value leaves y at 0.
      m = Affine2D::Scaling({v[0], n == 2 ? v[1] : v[0]});
    } else if (name == "rotate" && (n == 1 || n == 3)) {
      Vec2 c = n == 3 ? Vec2{v[1], v[2]} : Vec2{};
      // Read from the right: move the centre to the origin, rotate, move it back. Without a centre
      // both shifts are zero.
      m = Affine2D::Translation(c) * Affine2D::Rotation(v[0]) * Affine2D::Translation(-c);
    } else if (name == "skewX" && n == 1) {
      // The matrix maps x to a * x + c * y + e, so c slants x by y; skewY sets b for the opposite
      // case.
      m.c = std::tan(v[0] * kDegToRad);
    } else if (name == "skewY" && n == 1) {
      m.b = std::tan(v[0] * kDegToRad);
    } else {
      return std::nullopt;
    }
    // Appending on the right makes the last function act first: "translate(10) scale(2)" takes x =
    // 3 to 6 and then to 16.
    result = result * m;
  }
  return result;
}

// Appends to out without clearing it. On a fault it returns false but leaves the numbers read so
// far, which the caller may use or throw away. Empty text succeeds and adds nothing.
bool ParseSvgNumbers(std::string_view text, std::vector<float>& out) {
  NumberReader r(text);
  float v = 0;
  while (true) {
    r.SkipSeparator();
    if (r.AtEnd()) return true;
    if (!r.ReadNumber(v)) return false;
    out.push_back(v);
  }
}

// Reads a fill or stroke value. A default SvgPaint means none, so each other form sets its kind
// explicitly. A url() is not looked up here; it is kept as an id with an optional fallback.
std::optional<SvgPaint> ParseSvgPaint(std::string_view text) {
  text = TrimSvgSpaces(text);
  SvgPaint p;
  if (text == "none") return p;
  if (text == "currentColor" || text == "currentcolor") {
    p.kind = SvgPaintKind::CurrentColor;
    return p;
  }
  if (text.rfind("url(", 0) == 0) {
    std::size_t close = text.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view ref = TrimSvgSpaces(text.substr(4, close - 4));
    // The reference may be quoted inside url(); the quotes come off when the same mark stands at
    // both ends.
    if (ref.size() >= 2 && (ref.front() == '"' || ref.front() == '\'') && ref.back() == ref.front()) {
      ref = ref.substr(1, ref.size() - 2);
    }
    // Accepts references within the same document, with at least one character after the '#'. The
    // id is stored without it, as the id index expects.
    if (ref.size() < 2 || ref.front() != '#') return std::nullopt;
    p.kind = SvgPaintKind::Url;
    p.url = ref.substr(1);
    std::string_view fallback = TrimSvgSpaces(text.substr(close + 1));
    if (!fallback.empty()) {
      std::optional<SvgPaint> f = ParseSvgPaint(fallback);
      // The fallback goes through the same parser but may be just a colour, currentColor or none.
      // Another url() or an unreadable fallback makes the whole paint invalid.
      if (!f || f->kind == SvgPaintKind::Url) return std::nullopt;
      p.fallbackKind = f->kind;
      p.fallbackColor = f->color;
    }
    return p;
  }
  std::optional<Color> c = ParseSvgColor(text);
  if (!c) return std::nullopt;
  p.kind = SvgPaintKind::Color;
  p.color = *c;
  return p;
}

}  // namespace Engine::Vector
