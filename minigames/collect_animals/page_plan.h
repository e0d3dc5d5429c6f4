// Which animal goes on which page when the strips are filled: the names in a shuffled order, the
// collected animal kept on its own page and drawn nowhere else, and a name whose picture cannot
// be had passed over for the next one, so that every page the child can collect has its picture.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pebblix::Minigames::CollectAnimals {

struct KeptAnimal {
  std::string name;
  int page = 0;
};

// `order` is a permutation of the indexes of `names`. The result has `pages` entries, "" for a page
// no name with a picture was left for. `hasPicture` is asked once per name tried, with the page it would go on.
std::vector<std::string> PlanPages(const std::vector<std::string>& names, const std::vector<int>& order, int pages,
                                   const std::optional<KeptAnimal>& kept,
                                   const std::function<bool(int page, const std::string& name)>& hasPicture);

// The pages a strip can have for `names` names: one fewer than the names, so that a refill after a
// collection always has a new animal for every other page. nullopt when fewer than 3 pages remain.
std::optional<int> UsablePageCount(int wanted, int names);

}  // namespace Pebblix::Minigames::CollectAnimals
