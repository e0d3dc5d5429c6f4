/*
 * Turns a label's fields into a cached pixel image and draws that image as one textured quad. On
 * each draw, the current fields, box and pixel scale are compared with the snapshot from the last
 * render, and the shared text renderer runs again if something differs. A new result is then
 * uploaded as a texture. Text layout works in pixels while the fields are in canvas units, so
 * sizes are multiplied by the scale going in and divided by it coming out.
 */
#include "engine/ui/text.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/text_system.h"
#include "engine/ui/textured_quad.h"

namespace Engine {
namespace {

// About half of one 8-bit alpha step (1/255 is roughly 0.0039), so skipped text would have changed
// a pixel by one level at most.
constexpr float kInvisibleAlpha = 0.002f;

}  // namespace

// The caller gets a pointer to the live member and writes through it without any notice;
// InputsChanged finds the new value at the next draw.
float* Text::FloatField(const std::string& name) {
  if (name == "fontSize") return &fontSize;
  return Graphic::FloatField(name);
}

// Colour is compared with alpha forced to 1, so a fade from 1 to 0.5 counts as unchanged. A new
// field that affects the pixels must be added here, to Inputs and to the list in Rendered, or
// edits to it will not show.
bool Text::InputsChanged(float ppu, Vec2 box) const {
  // Field by field, so that an unchanged label costs no copy of its string each frame.
  const Inputs& b = built;
  return !hasBuilt || b.pixelsPerUnit != ppu || b.box != box || b.text != text || b.font != font ||
         b.fontSize != fontSize || b.lineSpacing != lineSpacing || b.outlineWidth != outlineWidth ||
         b.minFontSize != minFontSize || b.rgb != Color{color.r, color.g, color.b, 1} ||
         b.outlineColor != outlineColor || b.horizontal != horizontalAlignment || b.vertical != verticalAlignment ||
         b.direction != direction || b.wrap != wrap || b.autoSize != autoSize || b.maxLines != maxLines ||
         b.language != language;
}

TextStyle Text::Style(float ppu) const {
  TextStyle style;
  style.fonts = TextSystem::Instance().FontChain(font);
  // Lengths become pixels here: size 40 at 1.5 pixels per unit gives 60. Line spacing and the line
  // limit pass through unscaled.
  style.size = fontSize * ppu;
  // Alpha is applied at draw time; only the colour itself is baked into the pixels.
  style.color = {color.r, color.g, color.b, 1};
  style.horizontal = horizontalAlignment;
  style.vertical = verticalAlignment;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  style.outlineWidth = outlineWidth * ppu;
  style.outlineColor = outlineColor;
  style.direction = direction;
  style.autoSize = autoSize;
  style.minSize = minFontSize * ppu;
  style.maxLines = maxLines;
  style.language = language;
  return style;
}

const RenderedText* Text::Rendered(float ppu) {
  Rect r = Transform().GetRect();
  Vec2 box{r.width * ppu, r.height * ppu};
  if (InputsChanged(ppu, box)) {
    // Positional: the order must match the declaration order in Inputs. Swapping two neighbouring
    // floats would still compile, but the snapshot could then differ from the fields on every
    // frame.
    built = {text,         font,          fontSize,  lineSpacing, outlineWidth, minFontSize,
             {color.r, color.g, color.b, 1}, outlineColor, horizontalAlignment, verticalAlignment,
             direction,    wrap,          autoSize,  maxLines,    language,     ppu,          box};
    hasBuilt = true;
    // A null result is remembered as well, so empty text is not looked at again until an input
    // changes.
    rendered = text.empty() ? nullptr : TextSystem::Instance().Renderer().Render(text, Style(ppu), box);
  }
  return rendered.get();
}

Vec2 Text::PreferredSize() {
  Vec2 screen = Camera::ScreenSize();
  float ppu = Viewport::PixelsPerUnit(screen.x, screen.y);
  // Besides skipping empty text, this protects the divisions by ppu below.
  if (text.empty() || ppu <= 0) return {};
  TextStyle style = Style(ppu);
  style.wrap = false;
  TextLayout layout = TextSystem::Instance().Renderer().Measure(text, style, {0, 0});
  return {layout.bounds.width / ppu, layout.bounds.height / ppu};
}

void Text::Draw(DrawContext& ctx) {
  float alpha = color.a * ctx.alpha;
  if (alpha <= kInvisibleAlpha || ctx.targetHeight <= 0) return;
  float ppu = Viewport::PixelsPerUnit(static_cast<float>(ctx.targetWidth), static_cast<float>(ctx.targetHeight));
  const RenderedText* result = Rendered(ppu);
  if (result != uploaded) {
    uploaded = result;
    texture = result && !result->image.Empty()
                  ? Texture::FromPixels(ctx.renderer, result->image.width, result->image.height,
                                        result->image.pixels.data(), "Text")
                  : nullptr;
  }
  if (!texture || !result) return;
  // Local y points up, so the quad's origin is the image's bottom edge. With the box top at 100,
  // ppu 2, image y 10 and height 40, it lies at 100 - 50 / 2 = 75.
  Rect r = Transform().GetRect();
  // The image sits at (x, y) pixels from the box's top-left corner, rows downwards.
  Rect local{r.x + static_cast<float>(result->x) / ppu,
             r.YMax() - static_cast<float>(result->y + result->image.height) / ppu,
             static_cast<float>(result->image.width) / ppu, static_cast<float>(result->image.height) / ppu};
  Affine2D toScreen = ctx.worldToScreen * Transform().WorldMatrix();
  DrawTexturedQuad(ctx, toScreen, local, texture->Handle(), nullptr, {1, 1, 1, alpha});
}

}  // namespace Engine
