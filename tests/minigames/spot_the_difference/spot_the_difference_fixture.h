// Spot The Difference in the whole app (GameTest): the saved progress as level, spread and found
// pairs, and finders for the shown spread, its spots and the tick strip.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "minigames/spot_the_difference/difference.h"
#include "minigames/spot_the_difference/page.h"
#include "minigames/spot_the_difference/progress_ticks.h"
#include "minigames/spot_the_difference/spot_the_difference_controller.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::SpotTheDifference::Testing {

using Scene::MinigameScene::HelpHandState;
using Scene::MinigameScene::SpotTheDifferenceController;
using Scene::MinigameScene::SpotTheDifferenceView;

// Starts the game at a chosen place and finds the parts a test acts on. Saved progress goes into
// the model before the scene opens, and every finder then walks again from the controller to the
// view, the shown spread and its pages. Nothing is cached, because the spread changes when the
// page turns. A missing link gives null or an empty list, so the spread can be polled while scenes
// change.
constexpr const char* kScene = "SpotTheDifferenceScene";

struct Progress {
  int level = 1;
  int step = 0;
  std::set<int> numbers;
};

class SpotTheDifferenceTest : public Minigames::Testing::GameTest {
 protected:
  SpotTheDifferenceTest() : GameTest(kScene, "SpotTheDifferenceController") {}

  void SetProgress(const Progress& progress) {
    auto model = Model();
    model->Level = progress.level;
    model->Step = progress.step;
    model->Numbers = progress.numbers;
    model->HasProgress = true;
  }
  // Without a value the model stays as it is, so a test can reopen the game on the progress it
  // already holds.
  void OpenGame(std::optional<Progress> progress = std::nullopt) {
    if (progress) SetProgress(*progress);
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
  }

  SpotTheDifferenceController* Controller() const { return Find<SpotTheDifferenceController>(); }
  SpotTheDifferenceView* View() const { return Controller() ? Controller()->View() : nullptr; }
  Engine::Node* Spread() const { return View() ? View()->CurrentSpread() : nullptr; }
  Engine::Node* Page(const char* name) const { return Spread() ? Spread()->Find(name) : nullptr; }

  // Only direct children with a Difference count, so an index here is a spot's place among the
  // spots, not among the page's children.
  std::vector<Difference*> SpotsOf(const char* page) const {
    std::vector<Difference*> spots;
    Engine::Node* node = Page(page);
    for (int i = 0; node && i < node->ChildCount(); ++i) {
      if (auto* spot = node->Child(i)->GetComponent<Difference>()) spots.push_back(spot);
    }
    return spots;
  }
  int FoundPairs() const {
    int n = 0;
    for (Difference* spot : SpotsOf(Page::kPageA)) n += spot->Found() ? 1 : 0;
    return n;
  }

  // Pair `index` of the shown spread, tapped on the left page for even pairs and the right for odd.
  void FindPair(int index) {
    // Pair 0 is tapped on page A, pair 1 on page B, pair 2 on A again. This relies on both pages
    // listing their pairs in the same order.
    std::vector<Difference*> spots = SpotsOf(index % 2 ? Page::kPageB : Page::kPageA);
    ASSERT_LT(index, static_cast<int>(spots.size()));
    TapNode(spots[index]->GetNode());
  }
  void FindAllPairs() {
    const int pairs = static_cast<int>(SpotsOf(Page::kPageA).size());
    for (int i = 0; i < pairs; ++i) FindPair(i);
  }

  ProgressTicks* Ticks() const { return Controller() ? Controller()->progressTicks.Get() : nullptr; }
  int VisibleTicks() const {
    Engine::Node* strip = Ticks()->GetNode();
    int n = 0;
    for (int i = 0; i < strip->ChildCount(); ++i) n += strip->Child(i)->ActiveSelf() ? 1 : 0;
    return n;
  }
  int CheckedTicks() const {
    Engine::Node* strip = Ticks()->GetNode();
    int n = 0;
    for (int i = 0; i < strip->ChildCount(); ++i) {
      auto* tick = strip->Child(i)->GetComponent<Engine::Animator>();
      // The active check comes first, so the animator of a hidden tick is not asked.
      n += strip->Child(i)->ActiveSelf() && tick->GetBool(ProgressTicks::kCheckedBool) ? 1 : 0;
    }
    return n;
  }


  // The model's numbers alone are not enough: the spread must also exist and be active before a
  // test can tap its spots.
  bool RunUntilStep(int level, int step, float seconds = 6) {
    return app->RunUntil([&] { return Model()->Level == level && Model()->Step == step && Spread() && Spread()->ActiveSelf(); }, seconds);
  }
};

}  // namespace Pebblix::Minigames::SpotTheDifference::Testing
