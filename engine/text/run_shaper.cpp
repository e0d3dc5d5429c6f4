/*
 * Shapes one slice of a paragraph with HarfBuzz and appends the glyphs to the caller's list. A
 * single buffer is refilled on each call, so one shaper cannot serve two calls at once. Logical
 * text takes its direction from the run's level, while visual text is laid out as it stands.
 */
#include "engine/text/run_shaper.h"

namespace Engine {

namespace {

// Display-shaped text already holds its joined forms and ligatures; letting the font's
// contextual rules loose on it in the wrong order would re-join reversed letters.
const hb_feature_t kVisualArabicFeatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('r', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

}  // namespace

RunShaper::RunShaper() : buffer(hb_buffer_create()) {}

RunShaper::~RunShaper() { hb_buffer_destroy(buffer); }

void RunShaper::Shape(FontLibrary& fonts, const ItemizedParagraph& paragraph, const TextRun& run, std::size_t begin,
                      std::size_t end, float size, hb_language_t language, std::vector<ShapedGlyph>& out) {
  hb_font_t* font = fonts.ShaperAt(run.font, size);
  if (!font || begin >= end) return;
  hb_buffer_clear_contents(buffer);
  // The whole paragraph goes in with an offset, so letters at the slice's edges can join by their
  // neighbours. Clusters therefore index the paragraph, not the slice.
  hb_buffer_add_codepoints(buffer, paragraph.text.data(), static_cast<int>(paragraph.text.size()),
                           static_cast<unsigned>(begin), static_cast<int>(end - begin));
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  unsigned flags = HB_BUFFER_FLAG_DEFAULT;
  // Only the paragraph's real ends are flagged; a slice from its middle has text around it.
  if (begin == 0) flags |= HB_BUFFER_FLAG_BOT;
  if (end == paragraph.text.size()) flags |= HB_BUFFER_FLAG_EOT;
  hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));

  const hb_feature_t* features = nullptr;
  unsigned featureCount = 0;
  hb_script_t script = run.script;
  if (paragraph.visual) {
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    if (script == HB_SCRIPT_ARABIC) {
      // The common script keeps HarfBuzz's Arabic joining logic away from letters that are already
      // joined.
      script = HB_SCRIPT_COMMON;
      features = kVisualArabicFeatures;
      featureCount = sizeof(kVisualArabicFeatures) / sizeof(kVisualArabicFeatures[0]);
    }
  } else {
    // Odd bidi levels run right to left: 1 does, 0 and 2 do not.
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  }
  hb_buffer_set_script(buffer, script);
  hb_buffer_set_language(buffer, language);
  hb_shape(font, buffer, features, featureCount);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  out.reserve(out.size() + count);
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph index. Positions are in 64ths of a pixel: 672 is
    // 10.5.
    out.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance / 64.0f, positions[i].x_offset / 64.0f,
                   positions[i].y_offset / 64.0f});
  }
}

}  // namespace Engine
