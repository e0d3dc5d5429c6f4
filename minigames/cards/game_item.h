// The objects the card games play with: a shared object's picture and key (its name in speech
// paths and in the "gameObject." texts), loaded from a list of keys; and the object's name,
// spoken and shown as the title.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Pebblix::Minigames {
struct TitlePair;
}

namespace Pebblix::Minigames::Cards {

struct GameItem {
  std::shared_ptr<Engine::Sprite> sprite;
  std::string key;
};

// The picture `pathPrefix` + key of each key; a missing picture leaves its object out (the
// catalog has said which one).
std::vector<GameItem> LoadGameItems(const std::vector<std::string>& keys, const std::string& pathPrefix);

// Speaks the word (`speechFormat`, see SpeechPath) and shows "gameObject." + key, empty when the
// text is missing.
void ShowObjectName(const TitlePair& title, const std::string& speechFormat, const std::string& key);

}  // namespace Pebblix::Minigames::Cards
