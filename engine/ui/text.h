// Text: a label in its node's rectangle — font, size in canvas units, colour, alignment,
// wrapping, outline and right-to-left shaping (engine/text underneath). It is rendered once into
// a texture at the screen's pixel scale and drawn from it; only a change of text, style, box or
// screen scale renders again. Alpha (colour, groups) is applied when drawing, so a fade costs no
// render. Animators reach "color.r/g/b/a" and "fontSize".
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/text/text_style.h"
#include "engine/ui/graphic.h"

namespace Engine {

struct RenderedText;
class Texture;

class Text : public Graphic {
 public:
  static constexpr const char* kDefaultFont = "Andika-Regular";

  std::string text;
  std::string font = kDefaultFont;  // under "Fonts/"; the fallback fonts follow it
  float fontSize = 40;              // canvas units (em size)
  TextHorizontalAlignment horizontalAlignment = TextHorizontalAlignment::Center;
  TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
  bool wrap = true;
  float lineSpacing = 1;
  float outlineWidth = 0;  // canvas units
  Color outlineColor = Color::Black();
  TextDirection direction = TextDirection::Auto;
  bool autoSize = false;  // shrink down to minFontSize until the text fits the rectangle
  float minFontSize = 10;
  // More lines overflow (0: no limit); with autoSize the text shrinks on its own lines down to
  // minFontSize before it wraps.
  int maxLines = 0;
  std::string language;  // BCP 47; picks regional glyph forms

  Text() = default;
  explicit Text(std::string value) : text(std::move(value)) {}

  // The size the text takes without wrapping, in canvas units, at the current screen scale.
  Vec2 PreferredSize();
  // Renders now if anything changed, for a screen `pixelsPerUnit` pixels to a canvas unit.
  // Drawing calls it; tests and layout may too. Nullptr for empty text.
  const RenderedText* Rendered(float pixelsPerUnit);

  void Draw(DrawContext& ctx) override;
  float* FloatField(const std::string& name) override;

 private:
  struct Inputs {
    std::string text;
    std::string font;
    float fontSize = 0, lineSpacing = 0, outlineWidth = 0, minFontSize = 0;
    Color rgb, outlineColor;
    TextHorizontalAlignment horizontal{};
    TextVerticalAlignment vertical{};
    TextDirection direction{};
    bool wrap = false, autoSize = false;
    int maxLines = 0;
    std::string language;
    float pixelsPerUnit = 0;
    Vec2 box;
    bool operator==(const Inputs&) const = default;
  };
  bool InputsChanged(float pixelsPerUnit, Vec2 box) const;
  TextStyle Style(float pixelsPerUnit) const;

  Inputs built;
  bool hasBuilt = false;
  std::shared_ptr<const RenderedText> rendered;
  std::shared_ptr<Texture> texture;
  const RenderedText* uploaded = nullptr;
};

}  // namespace Engine
