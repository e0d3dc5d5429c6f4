/*
 * Wraps one 64-bit Mersenne Twister; each draw advances its state, so a seeded run repeats only if
 * the calls come in the same order.
 */
#include "engine/core/random.h"

namespace Engine {

Random::Random(std::uint64_t seed) : engine(seed) {}

void Random::Seed(std::uint64_t seed) { engine.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes its upper bound, hence the minus one. Empty or reversed ranges have
  // already returned without using up a draw.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both ends are reachable.
  return static_cast<float>(engine() >> 40) / static_cast<float>((1u << 24) - 1);
}

std::uint64_t Random::Next() { return engine(); }

Random& Random::Global() {
  static Random global;
  return global;
}

void Random::SeedGlobal(std::uint64_t seed) { Global().Seed(seed); }

}  // namespace Engine
