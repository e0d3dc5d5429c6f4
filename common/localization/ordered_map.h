// OrderedMap<V>: string keys kept in the order they were read, with lookup by key. The
// localization resource's maps have an order that matters (the first locale of a language, the
// cycle of languages); std::map would sort them instead.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Common::Localization {

template <class V>
class OrderedMap {
 public:
  using Item = std::pair<std::string, V>;

  // A key that is there already keeps its place and takes the new value.
  void Set(const std::string& key, V value) {
    auto it = index.find(key);
    if (it != index.end()) {
      items[it->second].second = std::move(value);
      return;
    }
    index.emplace(key, items.size());
    items.emplace_back(key, std::move(value));
  }
  const V* Find(const std::string& key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &items[it->second].second;
  }
  bool Contains(const std::string& key) const { return index.count(key) > 0; }
  std::size_t Size() const { return items.size(); }
  bool Empty() const { return items.empty(); }
  const std::vector<Item>& Items() const { return items; }
  typename std::vector<Item>::const_iterator begin() const { return items.begin(); }
  typename std::vector<Item>::const_iterator end() const { return items.end(); }

 private:
  std::vector<Item> items;
  std::unordered_map<std::string, std::size_t> index;
};

}  // namespace Common::Localization
