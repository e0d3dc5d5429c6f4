/*
 * Tests an in-place shuffle and the per-thread random generator behind it. A fixed seed makes the
 * statistical test give the same result on each run, and the seed is cleared afterwards so later
 * tests are not tied to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/utils/my_extensions.h"
#include "common/utils/thread_safe_random.h"

namespace Common::Utils {
namespace {

class ShuffleTest : public ::testing::Test {
 protected:
  void SetUp() override { ThreadSafeRandom::Seed(12345); }
  void TearDown() override { ThreadSafeRandom::ClearSeed(); }
};

TEST_F(ShuffleTest, ShortListsStayAsTheyAre) {
  std::vector<int> empty;
  MyExtensions::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<std::string> one{"cat"};
  // Repeated because a single pass could hide a fault that depends on the number drawn.
  for (int i = 0; i < 10; ++i) MyExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"cat"});
}

TEST_F(ShuffleTest, EveryOrderOfThreeElementsIsEquallyLikely) {
  constexpr int kRounds = 60000;
  std::map<std::array<int, 3>, int> seen;
  for (int i = 0; i < kRounds; ++i) {
    std::array<int, 3> list{0, 1, 2};
    MyExtensions::Shuffle(list);
    ++seen[list];
  }
  // Three elements have 3! = 6 orders, and all must turn up, each about 10000 times in 60000
  // rounds.
  ASSERT_EQ(seen.size(), 6u);
  // Chi-square with 5 degrees of freedom: 20.5 is the 0.1 % tail, so a fair shuffle passes.
  const double expected = kRounds / 6.0;
  double chiSquare = 0;
  for (const auto& [order, count] : seen) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 20.5);
}

TEST_F(ShuffleTest, KeepsTheElementsAndIsReproducibleWithASeed) {
  std::vector<int> first(20), second(20);
  for (int i = 0; i < 20; ++i) first[i] = second[i] = i;
  ThreadSafeRandom::Seed(7);
  MyExtensions::Shuffle(first);
  // Seeding again restarts the sequence, so the second list gets the same swaps.
  ThreadSafeRandom::Seed(7);
  MyExtensions::Shuffle(second);
  EXPECT_EQ(first, second);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
}

TEST_F(ShuffleTest, EachThreadHasItsOwnGenerator) {
  ThreadSafeRandom::Generator* mine = &ThreadSafeRandom::ThisThreadsRandom();
  ThreadSafeRandom::Generator* other = nullptr;
  std::thread worker([&] { other = &ThreadSafeRandom::ThisThreadsRandom(); });
  worker.join();
  // Only the addresses are compared, since the worker's generator may be gone once its thread has
  // ended.
  EXPECT_NE(mine, other);
}

}  // namespace
}  // namespace Common::Utils
