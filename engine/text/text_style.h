// TextStyle: everything that decides how a string is drawn, apart from the string and its box.
// A plain value: compare and hash it to know whether a render is still good. Sizes and widths
// are in pixels; the font chain holds ids from one FontLibrary.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_library.h"

namespace Engine {

// Absolute sides: Left is the left edge for right-to-left text too.
enum class TextHorizontalAlignment { Left, Center, Right, Justified };

// Top, Middle and Bottom place the block of lines (ascender of the first line to descender of
// the last) in the box. Baseline puts the first line's baseline on the box's horizontal centre
// line. Midline centres the ink (the drawn pixels) vertically.
enum class TextVerticalAlignment { Top, Middle, Bottom, Baseline, Midline };

// How the order of characters is read.
// Auto, LeftToRight, RightToLeft: logical order; the bidirectional algorithm reorders each line
// (Auto takes each paragraph's direction from its first strong character).
// Visual: the string is already in display order (made by ShapeArabicForDisplay or a similar
// shaper); it is drawn left to right as it stands, never reordered or mirrored again.
// Whatever is asked, a string that contains Arabic presentation forms is read as Visual: only a
// display shaper produces them, and reordering it again would reverse the words.
enum class TextDirection { Auto, LeftToRight, RightToLeft, Visual };

struct TextStyle {
  // The primary font first, then the fallbacks: each character takes the first font that has a
  // glyph for it, so a line mixing scripts shows no boxes as long as one font covers each.
  std::vector<FontId> fonts;
  float size = 32;  // em size in pixels
  Color color = Color::White();
  TextHorizontalAlignment horizontal = TextHorizontalAlignment::Left;
  TextVerticalAlignment vertical = TextVerticalAlignment::Top;
  bool wrap = true;         // wrap words at the box width (a box width of 0 never wraps)
  float lineSpacing = 1;    // multiple of the fonts' natural line height
  float outlineWidth = 0;   // pixels around each glyph, drawn under the fill
  Color outlineColor = Color::Black();
  TextDirection direction = TextDirection::Auto;
  // Shrinks the size (down to minSize, whole pixels) until the text fits the box. Best effort:
  // at minSize the text is drawn even when it still overflows.
  bool autoSize = false;
  float minSize = 8;
  // More lines than this overflow (0: no limit). With autoSize, a limit also keeps the text on
  // as few lines as it can: it shrinks on its own lines first and wraps only when even minSize
  // does not fit.
  int maxLines = 0;
  // BCP 47 tag of the text's language ("ja", "zh-Hans", "ko", "ar"); picks regional glyph forms
  // (Han characters differ between Chinese and Japanese). Empty: no language preference.
  std::string language;

  bool operator==(const TextStyle&) const = default;
};

std::size_t HashTextStyle(const TextStyle& style);

}  // namespace Engine
