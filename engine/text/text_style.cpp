/*
 * Folds the fields of a style into one running seed, so styles that compare equal also hash equal,
 * as a hash map keyed by style needs. Leaving a field out would only cost collisions; mixing in
 * something that operator== ignores would make equal styles miss each other.
 */
#include "engine/text/text_style.h"

#include <bit>
#include <cstdint>
#include <functional>

namespace Engine {

namespace {

void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }
// 0 and -0 compare equal, so they must hash alike.
void MixFloat(std::size_t& seed, float value) { Mix(seed, value == 0 ? 0u : std::bit_cast<std::uint32_t>(value)); }
void MixColor(std::size_t& seed, const Color& c) {
  MixFloat(seed, c.r), MixFloat(seed, c.g), MixFloat(seed, c.b), MixFloat(seed, c.a);
}

}  // namespace

std::size_t HashTextStyle(const TextStyle& s) {
  std::size_t seed = s.fonts.size();
  // Each step depends on the seed so far, so the order of the fallback chain counts.
  for (FontId f : s.fonts) Mix(seed, static_cast<std::size_t>(f));
  MixFloat(seed, s.size);
  MixColor(seed, s.color);
  Mix(seed, static_cast<std::size_t>(s.horizontal));
  Mix(seed, static_cast<std::size_t>(s.vertical));
  Mix(seed, s.wrap);
  MixFloat(seed, s.lineSpacing);
  MixFloat(seed, s.outlineWidth);
  MixColor(seed, s.outlineColor);
  Mix(seed, static_cast<std::size_t>(s.direction));
  Mix(seed, s.autoSize);
  MixFloat(seed, s.minSize);
  Mix(seed, static_cast<std::size_t>(s.maxLines));
  Mix(seed, std::hash<std::string>{}(s.language));
  return seed;
}

}  // namespace Engine
