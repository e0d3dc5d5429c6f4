// Remember Animals in the whole app (GameTest): the saved progress as level, round, background,
// deal and found pairs, and finders for the dealt cards and their pairs.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "minigames/remember_animals/card.h"
#include "minigames/remember_animals/remember_animals_controller.h"
#include "minigames/remember_animals/remember_animals_scene.h"
#include "minigames/remember_animals/remember_animals_view.h"
#include "tests/minigames/game_fixture.h"

namespace Pebblix::Minigames::RememberAnimals::Testing {

using Scene::MinigameScene::RememberAnimalsController;
using Scene::MinigameScene::RememberAnimalsView;

constexpr const char* kScene = "RememberAnimalsScene";
// A card's turn and a little more.
constexpr float kTurn = 0.5f;

struct Progress {
  int level = 1;
  int step = 0;
  std::optional<std::string> background;
  std::optional<std::vector<int>> variations;
  std::optional<std::vector<std::string>> characters;
};

class RememberAnimalsTest : public Minigames::Testing::GameTest {
 protected:
  RememberAnimalsTest() : GameTest(kScene, "RememberAnimalsController") {}

  void SetProgress(const Progress& progress) {
    auto model = Model();
    model->Level = progress.level;
    model->Step = progress.step;
    model->Background = progress.background;
    model->Variations = progress.variations;
    model->Characters = progress.characters;
    model->HasProgress = true;
  }
  void OpenGame(std::optional<Progress> progress = std::nullopt) {
    if (progress) SetProgress(*progress);
    ASSERT_NO_FATAL_FAILURE(OpenThroughLoading());
    ASSERT_TRUE(Controller());
  }

  RememberAnimalsController* Controller() const { return Find<RememberAnimalsController>(); }
  RememberAnimalsView* View() const { return Controller() ? Controller()->View() : nullptr; }
  std::vector<Card*> Cards() const { return View() ? View()->ActiveCards() : std::vector<Card*>{}; }

  // The dealt pairs, by picture name, in card order of their first card.
  std::vector<std::pair<Card*, Card*>> Pairs() const {
    std::vector<std::pair<Card*, Card*>> pairs;
    std::map<std::string, Card*> first;
    for (Card* card : Cards()) {
      auto [it, isNew] = first.emplace(card->Name(), card);
      if (!isNew) pairs.emplace_back(it->second, card);
    }
    return pairs;
  }
  int CountIn(Card::State state) const {
    int n = 0;
    for (Card* card : Cards()) n += card->CurrentState() == state ? 1 : 0;
    return n;
  }
  void TapCard(Card* card) { TapNode(card->GetNode()->Find("Back")); }
  // Turns both cards, the second once the first has turned.
  void FindPair(const std::pair<Card*, Card*>& pair) {
    TapCard(pair.first);
    app->RunSeconds(kTurn);
    TapCard(pair.second);
    app->RunSeconds(kTurn);
  }
  bool RunUntilRound(int level, int step, float seconds = 12) {
    return app->RunUntil(
        [&] {
          auto model = Model();
          return Controller() && !Controller()->levelCompleted && model->Level == level && model->Step == step &&
                 model->Variations && !model->Variations->empty();
        },
        seconds);
  }
  // A saved round with every pair but the last of a deal found.
  static Progress OnePairLeft(int level, int step) {
    static const int cards[] = {6, 8, 12, 18};
    Progress p{level, step, "4", std::vector<int>(), std::vector<std::string>()};
    const int pairs = cards[level - 1] / 2;
    for (int i = 0; i < pairs; ++i) {
      p.variations->push_back(i);
      p.variations->push_back(i);
      if (i + 1 < pairs) p.characters->push_back(AnimalKeys()[static_cast<std::size_t>(i)]);
    }
    return p;
  }
};

}  // namespace Pebblix::Minigames::RememberAnimals::Testing
