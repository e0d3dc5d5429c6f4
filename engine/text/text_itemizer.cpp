/*
 * Turns a UTF-8 string into paragraphs and into runs ready for shaping. ItemizeText decodes the
 * string, cuts it at separators, then takes each paragraph through levels, scripts and fonts,
 * three results that run parallel to the code points, and opens a new run wherever one of them
 * changes. The direction of one paragraph feeds the next, so paragraphs must be resolved in order.
 * Without a valid font, paragraphs keep their text and direction but get no runs.
 */
#include "engine/text/text_itemizer.h"

#include <fribidi.h>

#include "engine/text/utf8.h"

namespace Engine {

namespace {

bool IsParagraphSeparator(std::uint32_t c) { return c == '\n' || c == 0x2028 || c == 0x2029; }
// The range also holds the line feed, so ItemizeText has to test for separators before it drops
// controls.
bool IsDroppedControl(std::uint32_t c) { return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F); }

// The second range stops short of U+FEFF: a byte order mark must not switch the text to visual
// order.
bool IsPresentationForm(std::uint32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); }

bool IsRealScript(hb_script_t s) {
  return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Visual text keeps level 0 throughout, so its runs are not reordered later, and leaves
// previousRtl alone. Otherwise previousRtl comes in as the direction of the paragraph before and
// goes out as this one's.
void ResolveLevels(ItemizedParagraph& p, const TextStyle& style, bool& previousRtl) {
  std::size_t n = p.text.size();
  p.levels.assign(n, 0);
  std::vector<FriBidiCharType> types(n);
  if (n > 0) fribidi_get_bidi_types(p.text.data(), static_cast<FriBidiStrIndex>(n), types.data());

  if (p.visual) {
    // Display order already: every character stays where it is. The direction only says from
    // which end of the string the lines are filled.
    bool hasRtl = false;
    for (FriBidiCharType t : types) hasRtl = hasRtl || FRIBIDI_IS_RTL(t);
    p.rightToLeft = style.direction == TextDirection::RightToLeft ||
                    (style.direction != TextDirection::LeftToRight && hasRtl);
    return;
  }

  FriBidiParType base = FRIBIDI_PAR_LTR;
  if (style.direction == TextDirection::RightToLeft) {
    base = FRIBIDI_PAR_RTL;
  } else if (style.direction == TextDirection::Auto) {
    FriBidiParType found = n > 0 ? fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(n))
                                 : FRIBIDI_PAR_ON;
    // A paragraph without strong characters follows the one before it.
    base = found == FRIBIDI_PAR_ON ? (previousRtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR) : found;
  }
  p.rightToLeft = base == FRIBIDI_PAR_RTL;
  previousRtl = p.rightToLeft;
  // An empty paragraph still needs its direction, for its blank line and for the paragraph after
  // it, hence the return only here.
  if (n == 0) return;

  std::vector<FriBidiBracketType> brackets(n);
  fribidi_get_bracket_types(p.text.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
  std::vector<FriBidiLevel> levels(n);
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                          levels.data()) == 0) {
    // Only fails when out of memory: keep the paragraph direction for every character.
    levels.assign(n, p.rightToLeft ? 1 : 0);
  }
  for (std::size_t i = 0; i < n; ++i) p.levels[i] = static_cast<std::uint8_t>(levels[i]);
}

// Neutral characters take the script before them: in "ab, " followed by Hebrew, the comma and
// space stay Latin and the Hebrew starts a new run. Text with no real script at all stays Common.
std::vector<hb_script_t> ResolveScripts(const ItemizedParagraph& p, hb_unicode_funcs_t* ufuncs) {
  std::size_t n = p.text.size();
  std::vector<hb_script_t> scripts(n, HB_SCRIPT_COMMON);
  hb_script_t current = HB_SCRIPT_COMMON;
  for (std::size_t i = 0; i < n; ++i) {
    hb_script_t s = hb_unicode_script(ufuncs, p.text[i]);
    if (IsRealScript(s)) current = s;
    scripts[i] = current;
  }
  // Neutral characters before the first real script take that script.
  std::size_t first = 0;
  while (first < n && !IsRealScript(scripts[first])) ++first;
  if (first < n)
    for (std::size_t i = 0; i < first; ++i) scripts[i] = scripts[first];
  return scripts;
}

FontId FirstFontWithGlyph(const FontLibrary& fonts, const std::vector<FontId>& chain, std::uint32_t c) {
  for (FontId f : chain)
    if (fonts.HasGlyph(f, c)) return f;
  return kNoFont;
}

// Expects a valid `primary`. With a chain of a Latin and then an Arabic font, digits after an
// Arabic word stay in the Arabic font if it has them, though the Latin font comes first.
std::vector<FontId> ChooseFonts(ItemizedParagraph& p, const FontLibrary& fonts, const std::vector<FontId>& chain,
                                FontId primary, hb_unicode_funcs_t* ufuncs) {
  std::size_t n = p.text.size();
  std::vector<FontId> chosen(n, primary);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = p.text[i];
    FontId previous = i > 0 ? chosen[i - 1] : kNoFont;
    hb_script_t script = hb_unicode_script(ufuncs, c);
    bool neutral = !IsRealScript(script);
    // Spaces, digits and punctuation stay in the font around them, so that a run is not cut
    // at every space and digits inside Arabic look like the Arabic font's own.
    if (previous != kNoFont && (neutral || ClingsToPrevious(c)) && fonts.HasGlyph(previous, c)) {
      chosen[i] = previous;
      continue;
    }
    FontId f = FirstFontWithGlyph(fonts, chain, c);
    if (f == kNoFont) {
      // HarfBuzz hides default-ignorable characters itself; anything else will draw as a box.
      bool ignorable = hb_unicode_general_category(ufuncs, c) == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
                       (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
      if (!ignorable) ++p.missingGlyphs;
      f = previous != kNoFont ? previous : primary;
    }
    chosen[i] = f;
  }
  return chosen;
}

}  // namespace

bool ContainsArabicPresentationForms(const std::vector<std::uint32_t>& text) {
  for (std::uint32_t c : text)
    if (IsPresentationForm(c)) return true;
  return false;
}

std::vector<ItemizedParagraph> ItemizeText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
  std::vector<std::uint32_t> all, offsets;
  all.reserve(utf8.size());
  offsets.reserve(utf8.size());
  DecodeUtf8(utf8, all, &offsets);
  // Decided over the whole string before the split: one presentation form anywhere makes every
  // paragraph visual.
  bool visual = style.direction == TextDirection::Visual || ContainsArabicPresentationForms(all);

  std::vector<FontId> chain;
  for (FontId f : style.fonts)
    if (fonts.IsValid(f)) chain.push_back(f);
  FontId primary = chain.empty() ? kNoFont : chain.front();
  hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();

  std::vector<ItemizedParagraph> paragraphs(1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::uint32_t c = all[i];
    if (IsParagraphSeparator(c)) {
      // For "ab\ncd" the first paragraph ends at byte 2, the separator itself, and the last at 5,
      // the string's length.
      paragraphs.back().endByte = offsets[i];
      paragraphs.emplace_back();
      continue;
    }
    if (IsDroppedControl(c)) continue;
    paragraphs.back().text.push_back(c == '\t' ? ' ' : c);
    paragraphs.back().byteOffsets.push_back(offsets[i]);
  }
  paragraphs.back().endByte = static_cast<std::uint32_t>(utf8.size());

  bool previousRtl = style.direction == TextDirection::RightToLeft;
  for (ItemizedParagraph& p : paragraphs) {
    p.visual = visual;
    ResolveLevels(p, style, previousRtl);
    if (p.text.empty() || primary == kNoFont) continue;
    std::vector<hb_script_t> scripts = ResolveScripts(p, ufuncs);
    std::vector<FontId> chosen = ChooseFonts(p, fonts, chain, primary, ufuncs);
    for (std::size_t i = 0; i < p.text.size(); ++i) {
      // A run is pushed empty and then stretched by one character per step, so the runs cover the
      // paragraph without gaps.
      if (i == 0 || p.levels[i] != p.levels[i - 1] || scripts[i] != scripts[i - 1] || chosen[i] != chosen[i - 1])
        p.runs.push_back({i, i, p.levels[i], scripts[i], chosen[i]});
      p.runs.back().end = i + 1;
    }
  }
  return paragraphs;
}

}  // namespace Engine
