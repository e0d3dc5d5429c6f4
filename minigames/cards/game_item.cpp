/*
 * Loads the pictures of the card games' objects and presents an object's name by voice and title,
 * both derived from the same key.
 */
#include "minigames/cards/game_item.h"

#include "common/localization/localization.h"
#include "engine/anim/animator.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "minigames/base/title_pair.h"

namespace Pebblix::Minigames::Cards {

namespace {
// The key "cat" looks up "gameObject.cat".
constexpr const char* kTitleKeyPrefix = "gameObject.";
}

std::vector<GameItem> LoadGameItems(const std::vector<std::string>& keys, const std::string& pathPrefix) {
  std::vector<GameItem> items;
  for (const std::string& key : keys) {
    auto sprite = Engine::AssetCatalog::Instance().Load<Engine::Sprite>(pathPrefix + key);
    // The result can be shorter than `keys`, so an index into one does not fit the other; use the
    // key stored in the item.
    if (sprite) items.push_back({sprite, key});
  }
  return items;
}

void ShowObjectName(const TitlePair& title, const std::string& speechFormat, const std::string& key) {
  SpeakWord(speechFormat, key);
  title.Show(Common::Localization::Localization::GetValue(kTitleKeyPrefix + key, ""));
}

}  // namespace Pebblix::Minigames::Cards
