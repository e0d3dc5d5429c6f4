/*
 * Draws the question, checks taps against it in order and counts failed tries towards a timed
 * lock. The caller supplies the time, which must come from one clock.
 */
#include "scene/parental_gate/parental_gate_challenge.h"

#include <numeric>

namespace Pebblix::Scene::ParentalGate {
namespace {

template <std::size_t N>
void ShuffleDigits(std::array<int, N>& values, Engine::Random& random) {
  for (int i = static_cast<int>(N) - 1; i > 0; --i) std::swap(values[i], values[random.Range(0, i + 1)]);
}

}  // namespace

ParentalGateChallenge::ParentalGateChallenge(Engine::Random& random_) : random(random_) { NewQuestion(); }

void ParentalGateChallenge::NewQuestion() {
  std::array<int, kButtons> digits{};
  std::iota(digits.begin(), digits.end(), 1);
  ShuffleDigits(digits, random);
  for (int i = 0; i < kAsked; ++i) asked[i] = digits[i];
  // Without a second shuffle the first three buttons would show the answer in order.
  ShuffleDigits(digits, random);
  buttons = digits;
  progress = 0;
}

ParentalGateChallenge::Result ParentalGateChallenge::Press(int digit, double now) {
  if (Locked(now)) return Result::Locked;
  if (digit == asked[progress]) {
    if (++progress < kAsked) return Result::Next;
    failedTries = 0;
    NewQuestion();
    return Result::Passed;
  }
  NewQuestion();
  if (++failedTries < kTriesBeforeLock) return Result::Wrong;
  // After the lock a full three tries are available again. A lock set at 100 s ends at exactly 160
  // s.
  failedTries = 0;
  lockedUntil = now + kLockSeconds;
  return Result::Locked;
}

}  // namespace Pebblix::Scene::ParentalGate
