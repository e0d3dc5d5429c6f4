// TextRenderer: the entry point for drawing text. Lays out and rasterises a string in a box and
// keeps the results in an LRU cache keyed by (text, style, box size) under a byte budget, so an
// unchanged label never renders twice. Render gives the same object while the key is cached, so
// a caller can compare pointers to know when to upload a new texture; a result stays valid for
// as long as the caller holds it, even after eviction. Main thread only.
#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/text/font_library.h"
#include "engine/text/text_rasterizer.h"
#include "engine/text/text_style.h"

namespace Engine {

class TextRenderer {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = 32u << 20;

  struct Stats {
    std::size_t hits = 0;
    std::size_t renders = 0;
    std::size_t evictions = 0;
  };

  explicit TextRenderer(FontLibrary& fonts, std::size_t budgetBytes = kDefaultBudgetBytes);
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // `box` is the box size in pixels (see LayoutText). Never null.
  std::shared_ptr<const RenderedText> Render(std::string_view text, const TextStyle& style, Vec2 box);
  // Layout only, uncached: for measuring (preferred sizes) without pixels.
  TextLayout Measure(std::string_view text, const TextStyle& style, Vec2 box);

  FontLibrary& Fonts() { return fonts; }
  void Clear();
  std::size_t CachedBytes() const { return bytes; }
  std::size_t CachedCount() const { return entries.size(); }
  const Stats& GetStats() const { return stats; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    Vec2 box;
  };
  // Points into an entry's own key (list nodes never move), or at the caller's arguments.
  struct KeyView {
    std::string_view text;
    const TextStyle* style;
    Vec2 box;
  };
  struct KeyHash {
    std::size_t operator()(const KeyView& k) const;
  };
  struct KeyEqual {
    bool operator()(const KeyView& a, const KeyView& b) const {
      return a.text == b.text && a.box == b.box && *a.style == *b.style;
    }
  };
  struct Entry {
    Key key;
    std::shared_ptr<const RenderedText> result;
    std::size_t bytes;
  };

  void Trim();

  FontLibrary& fonts;
  std::size_t budget;
  std::size_t bytes = 0;
  std::list<Entry> entries;  // most recently used first
  std::unordered_map<KeyView, std::list<Entry>::iterator, KeyHash, KeyEqual> index;
  Stats stats;
};

}  // namespace Engine
