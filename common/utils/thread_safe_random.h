// ThreadSafeRandom: one pseudo-random generator per thread, made on first use on that thread and
// seeded from the millisecond tick count and the thread. Never share a generator between threads;
// Seed makes the runs that follow reproducible (tests, --seed).
#pragma once
#include <cstdint>
#include <random>

namespace Common::Utils {

class ThreadSafeRandom {
 public:
  using Generator = std::mt19937;

  static Generator& ThisThreadsRandom();
  // The calling thread's generator restarts from `seed`; generators made later on other threads
  // start from `seed` mixed with their own number instead of the tick count.
  static void Seed(std::uint32_t seed);
  // Back to tick-count seeds for generators made from now on.
  static void ClearSeed();
};

}  // namespace Common::Utils
