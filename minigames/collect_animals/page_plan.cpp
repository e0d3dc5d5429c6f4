/*
 * Deals names to pages with one cursor that moves forward through the shuffled order, so each
 * entry is tried at most once.
 */
#include "minigames/collect_animals/page_plan.h"

#include <algorithm>

namespace Pebblix::Minigames::CollectAnimals {

std::vector<std::string> PlanPages(const std::vector<std::string>& names, const std::vector<int>& order, int pages,
                                   const std::optional<KeptAnimal>& kept,
                                   const std::function<bool(int page, const std::string& name)>& hasPicture) {
  std::vector<std::string> plan(static_cast<std::size_t>(std::max(pages, 0)));
  const bool keeps = kept && kept->page >= 0 && kept->page < pages;
  if (keeps) plan[static_cast<std::size_t>(kept->page)] = kept->name;
  std::size_t next = 0;
  for (int page = 0; page < pages; ++page) {
    if (keeps && page == kept->page) continue;
    while (next < order.size()) {
      const int index = order[next++];
      if (index < 0 || index >= static_cast<int>(names.size())) continue;
      const std::string& name = names[static_cast<std::size_t>(index)];
      if (keeps && name == kept->name) continue;
      // A name refused here is spent: the cursor has passed it, so later pages don't try it, even
      // if they could show it.
      if (!hasPicture(page, name)) continue;
      plan[static_cast<std::size_t>(page)] = name;
      break;
    }
  }
  return plan;
}

std::optional<int> UsablePageCount(int wanted, int names) {
  // Five names with 6 pages wanted give min(6, 4) = 4; three names give 2, too few, so nullopt.
  const int pages = std::min(wanted, names - 1);
  if (pages < 3) return std::nullopt;
  return pages;
}

}  // namespace Pebblix::Minigames::CollectAnimals
