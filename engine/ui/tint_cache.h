// TintCache: tinted copies of texture regions, shared by every graphic that draws the same
// region with the same tint. The software renderer is several times slower for colour- or
// alpha-modulated copies than for plain ones, so a tint that stays put is baked once and drawn
// plain. The cache holds its copies weakly: they live as long as a graphic uses them.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace Engine {

class Texture;

class TintCache {
 public:
  static TintCache& Instance();

  // The region of `source` with its colours and alpha multiplied by `tint`; nullptr when the
  // renderer cannot make one (the caller draws modulated instead). Changes the render target
  // for a moment: callers set their clip rectangle again afterwards.
  std::shared_ptr<Texture> TintedCopy(SDL_Renderer* renderer, const std::shared_ptr<Texture>& source,
                                      const SDL_Rect& region, SDL_Color tint);
  std::size_t Size() const { return entries.size(); }
  // Only a software renderer gains from baking; a GPU modulates for free.
  bool Worthwhile(SDL_Renderer* renderer);

 private:
  using Key = std::tuple<SDL_Renderer*, const Texture*, int, int, int, int, std::uint32_t>;
  struct Entry {
    std::weak_ptr<Texture> source;  // a freed texture's address may come back for another one
    std::weak_ptr<Texture> copy;
  };
  void Purge();

  std::map<Key, Entry> entries;
  SDL_Renderer* probed = nullptr;
  bool probedSoftware = false;
  std::size_t insertsSincePurge = 0;
};

}  // namespace Engine
