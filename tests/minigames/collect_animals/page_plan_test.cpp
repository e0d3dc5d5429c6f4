// Filling the pages: the collected animal stays on its page and nowhere else, a missing picture
// gives its page the next animal, and a strip never has as many pages as there are names.
#include "minigames/collect_animals/page_plan.h"

#include <gtest/gtest.h>

#include <set>

namespace Pebblix::Minigames::CollectAnimals {
namespace {

const std::vector<std::string> kNames{"bear", "cow", "dog", "fox", "lion"};

struct PlanCase {
  const char* what;
  std::vector<int> order;
  int pages;
  std::optional<KeptAnimal> kept;
  std::set<std::string> missing;
  std::vector<std::string> expected;
};

TEST(CollectAnimalsPagePlanTest, FillsEveryPageFromTheOrder) {
  const std::vector<PlanCase> cases{
      {"no collection yet", {4, 3, 2, 1, 0}, 4, std::nullopt, {}, {"lion", "fox", "dog", "cow"}},
      {"the kept animal stays on its page and is not drawn again",
       {0, 1, 2, 3, 4}, 4, KeptAnimal{"cow", 2}, {}, {"bear", "dog", "cow", "fox"}},
      // With one page fewer than names, the kept animal last in the order still leaves enough.
      {"the kept animal last in the order", {1, 2, 3, 0, 4}, 4, KeptAnimal{"lion", 0}, {}, {"lion", "cow", "dog", "fox"}},
      {"the kept animal first, on the last page", {4, 0, 1, 2, 3}, 4, KeptAnimal{"lion", 3}, {}, {"bear", "cow", "dog", "lion"}},
      {"a missing picture passes to the next name", {0, 1, 2, 3, 4}, 3, std::nullopt, {"cow"}, {"bear", "dog", "fox"}},
      {"too few pictures leave a page empty", {0, 1, 2, 3, 4}, 4, std::nullopt, {"cow", "dog"}, {"bear", "fox", "lion", ""}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<int, std::string>> asked;
    const auto plan = PlanPages(kNames, c.order, c.pages, c.kept, [&](int page, const std::string& name) {
      asked.emplace_back(page, name);
      return c.missing.count(name) == 0;
    });
    EXPECT_EQ(plan, c.expected);
    for (const auto& [page, name] : asked) {
      EXPECT_FALSE(c.kept && name == c.kept->name) << "the kept animal was drawn again";
      EXPECT_FALSE(c.kept && page == c.kept->page) << "the kept page was refilled";
    }
  }
}

TEST(CollectAnimalsPagePlanTest, AStripHasFewerPagesThanNamesAndAtLeastThree) {
  const struct {
    int wanted;
    int names;
    std::optional<int> pages;
  } cases[] = {{10, 43, 10}, {42, 43, 42}, {43, 43, 42}, {60, 43, 42}, {3, 43, 3}, {2, 43, std::nullopt}, {0, 43, std::nullopt},
               {10, 4, 3}, {10, 3, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(UsablePageCount(c.wanted, c.names), c.pages) << c.wanted << " pages wanted of " << c.names << " names";
  }
}

}  // namespace
}  // namespace Pebblix::Minigames::CollectAnimals
