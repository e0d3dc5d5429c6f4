// ParentalGateChallenge: the question of the parental gate. Three different numbers are asked in
// words ("seven, two, five"); the nine buttons show the digits 1 to 9 in a shuffled order, so a
// grown-up who reads passes in a few seconds and random tapping passes about once in 729 tries.
// A wrong tap ends the try with a new question; the third wrong try in a row locks for a minute.
#pragma once
#include <array>

#include "engine/core/random.h"

namespace Pebblix::Scene::ParentalGate {

class ParentalGateChallenge {
 public:
  static constexpr int kAsked = 3;
  static constexpr int kButtons = 9;
  static constexpr int kTriesBeforeLock = 3;
  static constexpr double kLockSeconds = 60;

  enum class Result { Next, Passed, Wrong, Locked };

  explicit ParentalGateChallenge(Engine::Random& random);

  // The numbers to tap, in order, and the digit on each button.
  const std::array<int, kAsked>& Asked() const { return asked; }
  const std::array<int, kButtons>& ButtonDigits() const { return buttons; }
  int Progress() const { return progress; }

  // A tap on the button showing `digit` at real time `now` (seconds).
  Result Press(int digit, double now);
  bool Locked(double now) const { return now < lockedUntil; }
  double LockRemaining(double now) const { return Locked(now) ? lockedUntil - now : 0; }

 private:
  void NewQuestion();

  Engine::Random& random;
  std::array<int, kAsked> asked{};
  std::array<int, kButtons> buttons{};
  int progress = 0;
  int failedTries = 0;
  double lockedUntil = -1;
};

}  // namespace Pebblix::Scene::ParentalGate
