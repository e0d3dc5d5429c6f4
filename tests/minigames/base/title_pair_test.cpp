// The title of a word: both labels take the text, "Show" pops it in and away, "ShowFinal" keeps
// it; the spoken word's path follows the language.
#include "minigames/base/title_pair.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"

namespace Pebblix::Minigames {
namespace {

TEST(TitlePairTest, ShowPopsTheWordInAndAwayAndTheFinalTitleStays) {
  Engine::Runtime runtime;
  Engine::Node* root = Engine::Node::Create("Root");
  TitlePair pair = MakeTitlePair(root);
  Engine::Node* title = pair.title->GetNode()->Parent();
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) runtime.RunFrame(0.05f);
  };
  run(0.2f);
  EXPECT_EQ(title->Transform().LocalScale().x, 0);

  pair.Show("Owl");
  EXPECT_EQ(pair.title->text, "Owl");
  EXPECT_EQ(pair.outline->text, "Owl");
  EXPECT_GT(pair.outline->outlineWidth, 0);
  // The outline is drawn first, behind the text.
  EXPECT_LT(pair.outline->GetNode()->SiblingIndex(), pair.title->GetNode()->SiblingIndex());
  run(1);
  EXPECT_NEAR(title->Transform().LocalScale().x, 1, 0.01f);
  run(TitlePair::kShowSeconds);
  EXPECT_NEAR(title->Transform().LocalScale().x, 0, 0.01f);

  pair.Show("Moon", true);
  run(TitlePair::kShowSeconds * 2);
  EXPECT_EQ(pair.title->text, "Moon");
  EXPECT_NEAR(title->Transform().LocalScale().x, 1, 0.01f);
}

TEST(TitlePairTest, TheSpokenWordsPathTakesTheLanguagePrefixAndTheKey) {
  // Without a localization the language is English.
  EXPECT_EQ(SpeechPath("Sounds/speech/{0}/objects/game-object-{1}-{0}", "owl"),
            "Sounds/speech/en-gb/objects/game-object-owl-en-gb");
  EXPECT_EQ(SpeechPath("Sounds/speech/{0}/{1}", "{1}"), "Sounds/speech/en-gb/{1}");
  EXPECT_EQ(SpeechPath("no placeholders", "owl"), "no placeholders");
  // Some games' path formats name the prefix a second time as {2}.
  EXPECT_EQ(SpeechPath("Sounds/speech/{0}/objects/game-object-{1}-{2}", "owl"),
            "Sounds/speech/en-gb/objects/game-object-owl-en-gb");
}

TEST(TitlePairTest, TheSpokenWordsPathsInEveryVoiceAreOnePerSpeechPrefix) {
  const std::vector<std::string> paths = SpeechPathsInEveryVoice("Sounds/speech/{0}/objects/game-object-{1}-{2}", "owl");
  const std::set<std::string> expected{
      "Sounds/speech/de/objects/game-object-owl-de",      "Sounds/speech/en-gb/objects/game-object-owl-en-gb",
      "Sounds/speech/en/objects/game-object-owl-en",      "Sounds/speech/ru/objects/game-object-owl-ru",
      "Sounds/speech/zh-hans/objects/game-object-owl-zh-hans", "Sounds/speech/ja/objects/game-object-owl-ja",
      "Sounds/speech/ko/objects/game-object-owl-ko",      "Sounds/speech/es/objects/game-object-owl-es"};
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), expected);
  EXPECT_EQ(paths.size(), expected.size());
}

}  // namespace
}  // namespace Pebblix::Minigames
