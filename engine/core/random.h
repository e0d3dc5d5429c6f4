// Random: the engine's injectable random generator. Integer ranges include the minimum and
// exclude the maximum; float ranges include both ends. The global generator is reseeded by
// --seed and by tests, so runs are reproducible.
#pragma once
#include <cstdint>
#include <random>

namespace Engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed);
  void Seed(std::uint64_t seed);
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();  // 0..1 inclusive
  std::uint64_t Next();

  static Random& Global();
  static void SeedGlobal(std::uint64_t seed);

 private:
  std::mt19937_64 engine;
};

}  // namespace Engine
