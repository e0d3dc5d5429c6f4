/*
 * Turns the thread's generator into one bounded index per call, the step that Shuffle repeats.
 */
#include "common/utils/my_extensions.h"

#include <random>

#include "common/utils/thread_safe_random.h"

namespace Common::Utils {

std::size_t MyExtensions::RandomBelow(std::size_t n) {
  // For n of 0, n - 1 would wrap round to the largest size_t.
  if (n < 2) return 0;
  std::uniform_int_distribution<std::size_t> pick(0, n - 1);
  return pick(ThreadSafeRandom::ThisThreadsRandom());
}

}  // namespace Common::Utils
