// Saved progress that does not fit the game, the operations the clips call, and the assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/platform/core/asset_catalog.h"
#include "minigames/base/operation_table.h"
#include "minigames/clap_hands/clap_hands_scene.h"
#include "minigames/clap_hands/counter.h"
#include "tests/minigames/clap_hands/clap_hands_fixture.h"

namespace Pebblix::Minigames::ClapHands::Testing {
namespace {

constexpr int kTufts = ClapHandsView::kTuftCount;

// There are three outcomes. Numbers that do not fit are reset to four zeros as a set, so {1, 2, 0,
// 9} loses its valid 1 and 2 too, but the animals and a valid attacker stay. An attacker that is
// neither side becomes 0 and the numbers stay. Unusable animals leave nothing to continue, so the
// choice is offered.
TEST_F(ClapHandsTest, SavedProgressThatDoesNotFitIsRepairedOrOffersTheChoice) {
  using Characters = std::optional<std::vector<std::string>>;
  using Variations = std::optional<std::vector<int>>;
  struct Case {
    const char* what;
    Characters characters;
    Variations variations;
    int variationIndex;
    bool match;  // false: the choice again
    // The repaired values are compared only when the match goes on; rows that lead to the choice
    // leave them empty.
    std::vector<int> repaired;
    int repairedIndex;
  };
  const Characters pair = std::vector<std::string>{"bear", "fox"};
  const Case cases[] = {
      {"too few numbers", pair, std::vector<int>{1}, 1, true, {0, 0, 0, 0}, 1},
      {"more hits than tufts", pair, std::vector<int>{kTufts + 4, 0, 0, 0}, 0, true, {0, 0, 0, 0}, 0},
      {"a side that already lost", pair, std::vector<int>{0, kTufts, 0, 0}, 0, true, {0, 0, 0, 0}, 0},
      {"more false alarms than marks", pair, std::vector<int>{1, 2, 0, 9}, 0, true, {0, 0, 0, 0}, 0},
      {"negative numbers", pair, std::vector<int>{-1, 0, 0, 0}, 0, true, {0, 0, 0, 0}, 0},
      {"no numbers", pair, std::nullopt, 1, true, {0, 0, 0, 0}, 1},
      {"an attacker that is neither side", pair, std::vector<int>{1, 2, 3, 0}, 7, true, {1, 2, 3, 0}, 0},
      {"one animal", std::vector<std::string>{"bear"}, std::vector<int>{1, 0, 0, 0}, 0, false, {}, 0},
      {"an animal the game lacks", std::vector<std::string>{"bear", "dragon"}, std::vector<int>{0, 0, 0, 0}, 1, false, {}, 0},
      {"no animals", std::nullopt, std::vector<int>{0, 0, 0, 0}, 0, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = Model();
    model->HasProgress = true;
    model->Characters = c.characters;
    model->Variations = c.variations;
    model->VariationIndex = c.variationIndex;
    // Has to be in place before the game opens, because the saved progress is checked and the
    // warning written during the opening.
    Engine::LogCapture log;
    OpenGame();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ClapHands: saved progress did not fit"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(Model()->HasProgress, c.match);
    EXPECT_EQ(Shown(View()->MainMenu.Get()), !c.match);
    EXPECT_EQ(Shown(View()->level.Get()), c.match);
    if (c.match) {
      EXPECT_EQ(Saved(), c.repaired);
      EXPECT_EQ(Model()->VariationIndex, c.repairedIndex);
      // The paws are checked as well as the model: they must be set up from the repaired numbers,
      // not from those first loaded.
      EXPECT_EQ(PawOf(true)->TuftsLeft(), kTufts - c.repaired[ClapHandsView::LeftAnimalScore]);
      EXPECT_EQ(PawOf(false)->TuftsLeft(), kTufts - c.repaired[ClapHandsView::RightAnimalScore]);
    }
    // The next row then begins with a newly started app instead of the game left open by this one.
    Restart();
  }
}

TEST_F(ClapHandsTest, EveryOperationTheClipsCallIsHandled) {
  struct Case {
    const char* what;
    std::shared_ptr<Engine::AnimatorController> clips;
    // Paw, counter and controller each keep their own operation table, so a row brings the lookup
    // that belongs to its clips.
    std::function<bool(const std::string&)> handles;
  };
  const Case cases[] = {
      {"left paw", Clips::PawAnimation(true), [](const std::string& n) { return Paw::Operations().Handles(n); }},
      {"right paw", Clips::PawAnimation(false), [](const std::string& n) { return Paw::Operations().Handles(n); }},
      {"counter", Clips::CounterAnimation(), [](const std::string& n) { return Counter::Operations().Handles(n); }},
      {"help", Clips::HelpAnimation(), [](const std::string& n) { return ClapHandsController::Operations().Handles(n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto names = ClipEventNames(*c.clips);
    // Without this, clips that lost their events would pass, as the loop below would have nothing
    // to check.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_TRUE(c.handles(name)) << name;
  }
  // These clips call no operations and have no table to be checked against. An event added to one
  // of them fails here until it is moved to the table above with its handler.
  for (auto clips : {Clips::LevelAnimation(), Clips::MenuAnimation(), Clips::MarkAnimation(), Clips::ChainAnimation(),
                     Clips::SplashAnimation()}) {
    EXPECT_TRUE(ClipEventNames(*clips).empty());
  }
}

TEST_F(ClapHandsTest, EveryAssetTheGameCanAskForIsPackaged) {
  const auto root = Engine::AssetCatalog::Instance().Root();
  // Without the packaged assets the test is skipped, so a checkout that lacks them does not fail.
  if (!std::filesystem::exists(root / "manifest.json")) GTEST_SKIP() << "no packaged assets at " << root;
  for (const std::string& path : ClapHandsAssets()) {
    EXPECT_TRUE(Engine::AssetCatalog::Instance().Exists(path, Engine::AssetCatalog::AllExtensions())) << path;
  }
  // Every animal has its three tufts on the paws.
  OpenGame();
  // Three tufts for every animal means ten animals need 30 sprites; a new animal without its tufts
  // breaks this count.
  EXPECT_EQ(PawOf(true)->woolSprites.size(), 3 * View()->animalNames.size());
}

}  // namespace
}  // namespace Pebblix::Minigames::ClapHands::Testing
