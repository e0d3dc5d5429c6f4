// Join The Dots in the whole app (GameTest): the saved progress, finders for the drawing, its
// curves and dots, and taps on a dot through the real input path; and an asset tree of links in
// which one page can be replaced, for the broken and unusual pages.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/widgets/polyline.h"
#include "minigames/join_the_dots/item.h"
#include "minigames/join_the_dots/join_the_dots_controller.h"
#include "minigames/join_the_dots/point.h"
#include "tests/minigames/asset_links.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::JoinTheDots::Testing {

namespace fs = std::filesystem;
using Common::Model::MinigameModel;
using Scene::MinigameScene::JoinTheDotsController;
using Scene::MinigameScene::JoinTheDotsView;

// From the drawing's load until its dots are all placed (eleven at most).
constexpr float kPlaced = 1.8f;

class JoinTheDotsTest : public Minigames::Testing::GameTest {
 protected:
  JoinTheDotsTest() : GameTest("JoinTheDotsScene", "JoinTheDotsController") {}

  void TearDown() override {
    GameTest::TearDown();
    assets.Restore();
  }

  void OpenGame(const std::function<void(MinigameModel&)>& setup = nullptr) {
    // From the menu, as a child comes, also for the next case of a table.
    if (app->ActiveSceneName() == scene) {
      app->LoadScene("MainScene");
      ASSERT_TRUE(RunUntilScene("MainScene", 5));
      app->RunSeconds(0.5f);
    }
    if (setup) {
      setup(*Model());
      Model()->HasProgress = true;
    }
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
    app->RunSeconds(kPlaced);
  }

  JoinTheDotsController* Controller() const { return Find<JoinTheDotsController>(); }
  JoinTheDotsView* View() const { return Controller() ? Controller()->View() : nullptr; }
  Item* Drawing() const { return Find<Item>(); }
  Point* Dot(int number) const {
    for (const auto& point : Drawing()->Points()) {
      if (point && point->CurrentNumber() == number) return point.Get();
    }
    return nullptr;
  }
  int DotCount() const { return static_cast<int>(Drawing()->Points().size()); }
  float CurveAlpha(int index) const { return Drawing()->Curves()[static_cast<std::size_t>(index)]->color.a; }

  void TapDot(int number, float after = 0.1f) {
    Point* dot = Dot(number);
    ASSERT_TRUE(dot) << "no dot " << number;
    TapNode(dot->GetNode());
    app->RunSeconds(after);
  }
  // Every dot in turn from the active one, the star last; waits for each next dot to wake.
  void JoinAll() {
    for (int number = Model()->Step + 1; number <= DotCount(); ++number) {
      ASSERT_TRUE(app->RunUntil([&] { return Dot(number) && Dot(number)->CurrentState() == Point::State::Active; }, 3))
          << "dot " << number << " never became active";
      ASSERT_NO_FATAL_FAILURE(TapDot(number));
    }
  }

  // The packaged assets as links, with the bib's page replaced by `text` (none: missing), or
  // every page left out.
  void UsePage(const std::optional<std::string>& text, const std::string& page = "Textures/games/_svg/3/game-object-bib.svg") {
    assets.Link(folder.Path(), [](const fs::path&) { return false; });
    assets.Replace(page, text);
    assets.Use();
  }
  void LeaveOutEveryPage() {
    assets.Link(folder.Path(), [](const fs::path& relative) { return relative.string().rfind("Textures/games/_svg", 0) == 0; });
    assets.Use();
  }

 private:
  Minigames::Testing::AssetLinks assets;
};

}  // namespace Pebblix::Minigames::JoinTheDots::Testing
