/*
 * Places shaped glyphs in a box and, on request, searches for a size that fits. LayoutText cleans
 * up the style and itemizes the text once; Layouter::At then does the size-dependent work for each
 * size tried. It shapes and breaks the paragraphs into pending lines measured from their own left
 * end, takes common metrics from the fonts used, and lets Place align the lines and judge
 * overflow. ShrinkToFit repeats At, steered by that overflow flag, since wrapping changes with the
 * size.
 */
#include "engine/text/text_layout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/text/line_breaker.h"
#include "engine/text/run_shaper.h"
#include "engine/text/text_itemizer.h"

namespace Engine {

namespace {

constexpr float kFitTolerance = 0.01f;
constexpr float kDefaultSize = 32;

struct PendingGlyph {
  PositionedGlyph glyph;  // x from the line's left end, y from the baseline
  bool space = false;
};

// A line in visual order but not yet aligned, which needs its finished width and the common
// metrics.
struct PendingLine {
  std::vector<PendingGlyph> glyphs;
  float width = 0;
  bool rightToLeft = false;
  bool lastOfParagraph = false;
  std::uint32_t byteBegin = 0;
  std::uint32_t byteEnd = 0;
};

// The part of one run that lies on one line; begin and end count code points of the paragraph, not
// of the run.
struct Piece {
  std::size_t run;
  std::size_t begin;
  std::size_t end;
};

// Rule L2 of the bidirectional algorithm over whole pieces: from the highest level down to the
// lowest odd one, reverse every stretch of pieces at that level or above.
void OrderVisually(std::vector<Piece>& pieces, const std::vector<TextRun>& runs) {
  // With no odd level lowestOdd stays 255 and the loop below does nothing. Levels 1, 2, 1 (Hebrew,
  // a number, Hebrew) turn pieces A B C into C B A: level 2 reverses B alone, level 1 all three.
  int highest = 0, lowestOdd = 255;
  for (const Piece& p : pieces) {
    int level = runs[p.run].level;
    highest = std::max(highest, level);
    if (level & 1) lowestOdd = std::min(lowestOdd, level);
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (std::size_t i = 0; i < pieces.size();) {
      if (runs[pieces[i].run].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < pieces.size() && runs[pieces[j].run].level >= level) ++j;
      std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i), pieces.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

std::vector<LineRange> BreakParagraph(const ItemizedParagraph& p, const std::vector<float>& advances, float maxWidth,
                                      const std::string& language) {
  if (!(p.visual && p.rightToLeft)) return BreakLines(p.text, advances, maxWidth, language);
  // Display-ordered right-to-left text starts at the string's end: fill lines from there, so
  // that the first line on screen holds the first words read. Lines come back top to bottom.
  std::vector<std::uint32_t> text(p.text.rbegin(), p.text.rend());
  std::vector<float> reversed(advances.rbegin(), advances.rend());
  std::vector<LineRange> lines = BreakLines(text, reversed, maxWidth, language);
  std::size_t n = p.text.size();
  // Maps back to the stored order: with n = 10, the reversed range [0, 4) becomes [6, 10).
  for (LineRange& line : lines) line = {n - line.end, n - line.begin};
  return lines;
}

// Keeps references to the paragraphs and the style, so both must outlive it.
class Layouter {
 public:
  Layouter(FontLibrary& fonts, const std::vector<ItemizedParagraph>& paragraphs, const TextStyle& style, Vec2 box)
      : fonts(fonts), paragraphs(paragraphs), style(style), box(box),
        language(style.language.empty() ? HB_LANGUAGE_INVALID
                                        : hb_language_from_string(style.language.c_str(), -1)) {}

  TextLayout At(float size);

 private:
  void LayOutParagraph(const ItemizedParagraph& p, float size, std::vector<PendingLine>& lines);
  FontMetrics MetricsOfUsedFonts(float size);
  void Place(std::vector<PendingLine>& pending, TextLayout& out);

  FontLibrary& fonts;
  const std::vector<ItemizedParagraph>& paragraphs;
  const TextStyle& style;
  Vec2 box;
  hb_language_t language;
  RunShaper shaper;
};

// Shapes whole runs first to learn the advances, breaks lines on those, then builds each line from
// its pieces.
void Layouter::LayOutParagraph(const ItemizedParagraph& p, float size, std::vector<PendingLine>& lines) {
  std::size_t n = p.text.size();
  std::vector<std::vector<ShapedGlyph>> shapedRuns(p.runs.size());
  std::vector<float> advances(n, 0);
  for (std::size_t r = 0; r < p.runs.size(); ++r) {
    shaper.Shape(fonts, p, p.runs[r], p.runs[r].begin, p.runs[r].end, size, language, shapedRuns[r]);
    // A cluster's whole advance lands on its first code point: a 12 pixel ligature of code points
    // 3 and 4 gives 12 and 0.
    for (const ShapedGlyph& g : shapedRuns[r])
      if (g.cluster < n) advances[g.cluster] += g.advance;
  }
  float maxWidth = style.wrap && box.x > 0 ? box.x : 0;
  std::vector<LineRange> ranges = BreakParagraph(p, advances, maxWidth, style.language);

  std::vector<Piece> pieces;
  std::vector<ShapedGlyph> cut;
  for (std::size_t l = 0; l < ranges.size(); ++l) {
    const LineRange& range = ranges[l];
    PendingLine line;
    line.rightToLeft = p.rightToLeft;
    line.lastOfParagraph = l + 1 == ranges.size();
    // A line that starts or ends past the last code point has no offset to look up, so endByte
    // stands in.
    line.byteBegin = range.begin < n ? p.byteOffsets[range.begin] : p.endByte;
    line.byteEnd = range.end < n ? p.byteOffsets[range.end] : p.endByte;

    pieces.clear();
    for (std::size_t r = 0; r < p.runs.size(); ++r) {
      std::size_t b = std::max(range.begin, p.runs[r].begin), e = std::min(range.end, p.runs[r].end);
      if (b < e) pieces.push_back({r, b, e});
    }
    OrderVisually(pieces, p.runs);

    float pen = 0;
    for (const Piece& piece : pieces) {
      const TextRun& run = p.runs[piece.run];
      const std::vector<ShapedGlyph>* glyphs = &shapedRuns[piece.run];
      // A run cut by a line break is shaped again, because ligatures at the cut can change; whole
      // runs reuse the first result. The line's width is therefore summed anew from the glyphs
      // placed.
      if (piece.begin != run.begin || piece.end != run.end) {
        cut.clear();
        shaper.Shape(fonts, p, run, piece.begin, piece.end, size, language, cut);
        glyphs = &cut;
      }
      for (const ShapedGlyph& g : *glyphs) {
        PendingGlyph pg;
        pg.glyph.font = run.font;
        pg.glyph.glyph = g.glyph;
        pg.glyph.position = {pen + g.xOffset, -g.yOffset};
        pg.glyph.byteOffset = g.cluster < n ? p.byteOffsets[g.cluster] : p.endByte;
        pg.space = g.cluster < n && IsBreakingSpace(p.text[g.cluster]);
        line.glyphs.push_back(pg);
        pen += g.advance;
      }
    }
    line.width = pen;
    lines.push_back(std::move(line));
  }
}

// Uses the fonts of all paragraphs, so one fallback word can raise the line height of the whole
// text. Text without runs takes the first valid font, which gives blank lines a height.
FontMetrics Layouter::MetricsOfUsedFonts(float size) {
  std::set<FontId> used;
  for (const ItemizedParagraph& p : paragraphs)
    for (const TextRun& run : p.runs) used.insert(run.font);
  if (used.empty())
    for (FontId f : style.fonts)
      if (fonts.IsValid(f)) {
        used.insert(f);
        break;
      }
  FontMetrics result;
  bool first = true;
  for (FontId f : used) {
    FontMetrics m = fonts.Metrics(f, size);
    result.ascender = first ? m.ascender : std::max(result.ascender, m.ascender);
    result.descender = first ? m.descender : std::min(result.descender, m.descender);
    result.lineGap = first ? m.lineGap : std::max(result.lineGap, m.lineGap);
    first = false;
  }
  return result;
}

void Layouter::Place(std::vector<PendingLine>& pending, TextLayout& out) {
  float width = std::max(0.0f, box.x), height = std::max(0.0f, box.y);
  // The line height counts only between lines: three lines with ascender 20, descender -5 and line
  // height 30 make 25 + 2 * 30 = 85. Middle in a box 100 high then puts the first baseline at 7.5
  // + 20 = 27.5. The empty check keeps the unsigned size() - 1 from wrapping.
  float blockHeight = pending.empty() ? 0 : (out.ascender - out.descender) + (pending.size() - 1) * out.lineHeight;
  float baseline = out.ascender;
  switch (style.vertical) {
    case TextVerticalAlignment::Top:
    case TextVerticalAlignment::Midline: break;  // Midline is shifted once the ink is known
    case TextVerticalAlignment::Middle: baseline = (height - blockHeight) * 0.5f + out.ascender; break;
    case TextVerticalAlignment::Bottom: baseline = height - blockHeight + out.ascender; break;
    case TextVerticalAlignment::Baseline: baseline = height * 0.5f; break;
  }

  // Inverted limits, so that the first outline replaces them; if none is found, inkRight stays
  // below inkLeft and out.ink keeps its default.
  float inkLeft = 1e30f, inkTop = 1e30f, inkRight = -1e30f, inkBottom = -1e30f;
  float boundsLeft = 1e30f, boundsRight = -1e30f;
  float widest = 0;
  for (PendingLine& line : pending) {
    float x = 0, spaceExtra = 0;
    bool justify = style.horizontal == TextHorizontalAlignment::Justified && !line.lastOfParagraph && width > 0;
    int spaces = 0;
    if (justify)
      for (const PendingGlyph& g : line.glyphs) spaces += g.space ? 1 : 0;
    if (justify && spaces > 0 && line.width < width) {
      spaceExtra = (width - line.width) / spaces;
    } else {
      switch (style.horizontal) {
        case TextHorizontalAlignment::Left: x = 0; break;
        case TextHorizontalAlignment::Center: x = (width - line.width) * 0.5f; break;
        case TextHorizontalAlignment::Right: x = width - line.width; break;
        case TextHorizontalAlignment::Justified: x = line.rightToLeft ? width - line.width : 0; break;
      }
    }
    TextLine placed;
    placed.x = x;
    placed.baseline = baseline;
    placed.byteBegin = line.byteBegin;
    placed.byteEnd = line.byteEnd;
    placed.rightToLeft = line.rightToLeft;
    placed.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
    placed.glyphCount = static_cast<std::uint32_t>(line.glyphs.size());
    float shift = 0;
    for (const PendingGlyph& pg : line.glyphs) {
      PositionedGlyph g = pg.glyph;
      g.position = {x + g.position.x + shift, baseline + g.position.y};
      // Added after the space is placed, so the space stays and what stands to its right moves.
      // Visual order makes this hold for right-to-left lines too.
      if (pg.space) shift += spaceExtra;
      hb_glyph_extents_t e{};
      hb_font_t* font = fonts.ShaperAt(g.font, out.size);
      if (font && hb_font_get_glyph_extents(font, g.glyph, &e) && e.width != 0 && e.height != 0) {
        // Extents are in 1/64 pixel with y up and usually a negative height: y_bearing 640 and
        // height -768 on baseline 50 give top 40 and bottom 52.
        float left = g.position.x + e.x_bearing / 64.0f, top = g.position.y - e.y_bearing / 64.0f;
        float right = left + e.width / 64.0f, bottom = top - e.height / 64.0f;
        inkLeft = std::min({inkLeft, left, right}), inkRight = std::max({inkRight, left, right});
        inkTop = std::min({inkTop, top, bottom}), inkBottom = std::max({inkBottom, top, bottom});
      }
      out.glyphs.push_back(g);
    }
    placed.width = line.width + shift;
    widest = std::max(widest, placed.width);
    boundsLeft = std::min(boundsLeft, placed.x), boundsRight = std::max(boundsRight, placed.x + placed.width);
    out.lines.push_back(placed);
    baseline += out.lineHeight;
  }
  if (!out.lines.empty()) {
    float top = out.lines.front().baseline - out.ascender;
    out.bounds = {boundsLeft, top, boundsRight - boundsLeft, blockHeight};
  }
  if (inkRight >= inkLeft) out.ink = {inkLeft, inkTop, inkRight - inkLeft, inkBottom - inkTop};

  if (style.vertical == TextVerticalAlignment::Midline) {
    // Centres the visible ink, or the advance box when there is none: ink from 6 to 20 in a box 40
    // high moves down 7. Glyphs, baselines, bounds and ink shift together to stay consistent.
    Rect centred = out.ink.width > 0 ? out.ink : out.bounds;
    float dy = height * 0.5f - (centred.y + centred.height * 0.5f);
    for (PositionedGlyph& g : out.glyphs) g.position.y += dy;
    for (TextLine& line : out.lines) line.baseline += dy;
    out.bounds.y += dy;
    out.ink.y += dy;
  }
  // A zero box side or zero maxLines means no limit. Extra lines are kept and only reported here.
  out.overflows = (box.x > 0 && widest > box.x + kFitTolerance) || (box.y > 0 && blockHeight > box.y + kFitTolerance) ||
                  (style.maxLines > 0 && out.lines.size() > static_cast<std::size_t>(style.maxLines));
}

TextLayout Layouter::At(float size) {
  TextLayout out;
  out.size = size;
  std::vector<PendingLine> pending;
  for (const ItemizedParagraph& p : paragraphs) {
    out.missingGlyphs += p.missingGlyphs;
    LayOutParagraph(p, size, pending);
  }
  FontMetrics metrics = MetricsOfUsedFonts(size);
  out.ascender = metrics.ascender;
  out.descender = metrics.descender;
  out.lineHeight = (metrics.ascender - metrics.descender + metrics.lineGap) * style.lineSpacing;
  Place(pending, out);
  return out;
}

float Sanitized(float value, float fallback) {
  // Must come before the clamp, which would let a NaN through.
  if (!std::isfinite(value)) value = fallback;
  return std::clamp(value, FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize);
}

// The largest whole-pixel size from style.size down to style.minSize that fits; the smallest
// size when none does.
TextLayout ShrinkToFit(Layouter& layouter, const TextStyle& style) {
  TextLayout best = layouter.At(style.size);
  if (!best.overflows || style.minSize >= style.size) return best;
  // If even this size overflows there is nothing to search. Otherwise `best` holds a fitting
  // layout from here on.
  TextLayout smallest = layouter.At(style.minSize);
  if (smallest.overflows) return smallest;
  best = std::move(smallest);
  // Whole sizes from minSize up, strictly below style.size, which already failed: 10.5 and 24 give
  // 11 to 23, first trial 17. Halving relies on larger sizes overflowing once a smaller one does.
  int low = static_cast<int>(std::ceil(style.minSize)), high = static_cast<int>(std::ceil(style.size)) - 1;
  while (low <= high) {
    int middle = low + (high - low) / 2;
    TextLayout candidate = layouter.At(static_cast<float>(middle));
    if (candidate.overflows) {
      high = middle - 1;
    } else {
      if (candidate.size > best.size) best = std::move(candidate);
      low = middle + 1;
    }
  }
  return best;
}

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& requested, Vec2 box) {
  TextStyle style = requested;
  style.size = Sanitized(style.size, kDefaultSize);
  // Falls back on the size cleaned just above, so the order matters; a non-finite minSize then
  // equals size and rules out shrinking.
  style.minSize = Sanitized(style.minSize, style.size);
  if (!std::isfinite(style.lineSpacing) || style.lineSpacing < 0) style.lineSpacing = 1;
  if (!std::isfinite(box.x)) box.x = 0;
  if (!std::isfinite(box.y)) box.y = 0;

  if (style.maxLines < 0) style.maxLines = 0;

  std::vector<ItemizedParagraph> paragraphs = ItemizeText(fonts, text, style);
  Layouter layouter(fonts, paragraphs, style, box);
  if (!style.autoSize) return layouter.At(style.size);
  if (style.maxLines > 0 && style.wrap) {
    TextStyle unwrapped = style;
    unwrapped.wrap = false;
    Layouter ownLines(fonts, paragraphs, unwrapped, box);
    TextLayout shrunk = ShrinkToFit(ownLines, unwrapped);
    if (!shrunk.overflows) return shrunk;
  }
  return ShrinkToFit(layouter, style);
}

}  // namespace Engine
