#include "engine/text/text_renderer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/text/text_layout.h"

namespace Engine {

std::size_t TextRenderer::KeyHash::operator()(const KeyView& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text) ^ (HashTextStyle(*k.style) * 31);
  // 0 and -0 compare equal, so they must hash alike.
  auto bits = [](float v) { return v == 0 ? 0u : std::bit_cast<std::uint32_t>(v); };
  return h ^ (static_cast<std::size_t>(bits(k.box.x)) << 1) ^ (static_cast<std::size_t>(bits(k.box.y)) << 33);
}

TextRenderer::TextRenderer(FontLibrary& fonts, std::size_t budgetBytes) : fonts(fonts), budget(budgetBytes) {}

std::shared_ptr<const RenderedText> TextRenderer::Render(std::string_view text, const TextStyle& style, Vec2 box) {
  // A NaN never equals itself and would miss the cache every frame.
  if (!std::isfinite(box.x)) box.x = 0;
  if (!std::isfinite(box.y)) box.y = 0;
  if (auto it = index.find(KeyView{text, &style, box}); it != index.end()) {
    entries.splice(entries.begin(), entries, it->second);
    ++stats.hits;
    return it->second->result;
  }
  ++stats.renders;
  auto result = std::make_shared<const RenderedText>(RasterizeText(fonts, LayoutText(fonts, text, style, box), style));
  std::size_t size = result->Bytes() + text.size() + sizeof(Entry);
  entries.push_front({Key{std::string(text), style, box}, result, size});
  const Key& key = entries.front().key;
  index.emplace(KeyView{key.text, &key.style, key.box}, entries.begin());
  bytes += size;
  Trim();
  return result;
}

TextLayout TextRenderer::Measure(std::string_view text, const TextStyle& style, Vec2 box) {
  return LayoutText(fonts, text, style, box);
}

void TextRenderer::Clear() {
  index.clear();
  entries.clear();
  bytes = 0;
}

void TextRenderer::Trim() {
  // The newest entry always stays, even alone over the budget: dropping it would render the
  // same label again every frame.
  while (bytes > budget && entries.size() > 1) {
    Entry& last = entries.back();
    bytes -= last.bytes;
    index.erase(KeyView{last.key.text, &last.key.style, last.key.box});
    entries.pop_back();
    ++stats.evictions;
  }
}

}  // namespace Engine
