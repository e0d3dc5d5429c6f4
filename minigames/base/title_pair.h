// The title most games show for a word (an animal's, a picture's, a planet's name): the text
// over a copy of itself drawn as a thick outline, shown by the title animator's "Show" clip
// while the word is spoken. The games' titles ("title"/"titleText" and "titleTextOutline",
// "titleAnimator") are these pieces.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
class AnimatorController;
class AudioClip;
class Node;
class Text;
}  // namespace Engine

namespace Pebblix::Minigames {

struct TitlePair {
  static constexpr const char* kShowTrigger = "Show";
  static constexpr const char* kShowFinalTrigger = "ShowFinal";
  static constexpr float kShowSeconds = 2.2f;
  static constexpr float kOutlineWidth = 8;

  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> outline;
  Engine::Ref<Engine::Animator> animator;

  // Both labels take `text`; the animator plays "Show" (or "ShowFinal").
  void Show(const std::string& text, bool final = false) const;
};

struct TitleLook {
  Engine::Vec2 position{0, 380};
  Engine::Vec2 size{1100, 150};
  float fontSize = 96;
  Engine::Color color = Engine::Color::White();
  Engine::Color outlineColor = Engine::Color::FromHex(0x2E5B3C);
};

// A node "Title" (hidden until shown) with "TitleTextOutline" behind "TitleText", and its
// animator: "Show" pops the title in, holds it and fades it out; "ShowFinal" pops it in and keeps it.
TitlePair MakeTitlePair(Engine::Node* parent, const TitleLook& look = {});
std::shared_ptr<Engine::AnimatorController> TitleAnimation();

// The path of a spoken word: `format` with {0} (and {2}) the current language's speech prefix and
// {1} the key, e.g. "Sounds/speech/{0}/objects/game-object-{1}-{0}".
std::string SpeechPath(const std::string& format, const std::string& key);
// The same path in every voice, for a scene's asset list.
std::vector<std::string> SpeechPathsInEveryVoice(const std::string& format, const std::string& key);
// Plays the word on the speech channel, not restarting it while the same word plays.
void SpeakWord(const std::string& format, const std::string& key);

}  // namespace Pebblix::Minigames
