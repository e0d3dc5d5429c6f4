/*
 * Drives RepeatingCalls through a small component inside a test app, which advances time by
 * RunSeconds. Calls started without a function reach the component by name through
 * InvokeOperation, while the others run the function they were given. The tests count and time the
 * calls across enabling, disabling, replacing a timer and deactivating the node.
 */
#include "engine/platform/services/repeating_calls.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/testing/test_app.h"

namespace Engine::Platform {
namespace {

// The usual shape: timers started when enabled, stopped when disabled.
class Blinker final : public Component {
 public:
  std::vector<double> ticks;
  std::vector<double> others;
  RepeatingCalls calls;

  // Timers started without a function end up here. Returning false marks the name as unknown,
  // which is what makes the "Missing" timer warn and stop.
  bool InvokeOperation(const std::string& name) override {
    if (name != "Blink") return false;
    ticks.push_back(Runtime::Current()->TimeState().time);
    return true;
  }

 protected:
  void OnEnable() override { calls.Start(*this, "Blink", 0.5f, 1.0f); }
  void OnDisable() override { calls.StopAll(); }
};

class RepeatingCallsTest : public ::testing::Test {
 protected:
  LogCapture log;
  // Members are initialised in this order, so the app exists before the node is created and its
  // component enabled.
  Testing::TestApp app{{0.1f, 1}};
  Node* node = Node::Create("blinker");
  Blinker* blinker = node->AddComponent<Blinker>();
};

TEST_F(RepeatingCallsTest, FirstDelayThenEveryIntervalWithoutDrift) {
  app.RunSeconds(3.55f);
  ASSERT_EQ(blinker->ticks.size(), 4u);
  const double expected[] = {0.5, 1.5, 2.5, 3.5};
  // Each tick is compared with an absolute time, not with the tick before, so small delays that
  // added up would show by 3.5.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(blinker->ticks[i], expected[i], 0.11) << i;
  EXPECT_TRUE(blinker->calls.IsRunning("Blink"));
}

TEST_F(RepeatingCallsTest, DisablingStopsAtOnceAndEnablingStartsOneFreshTimer) {
  // Long enough for the ticks at 0.5 and 1.5, but not for the one at 2.5.
  app.RunSeconds(1.65f);
  ASSERT_EQ(blinker->ticks.size(), 2u);
  blinker->SetEnabled(false);
  blinker->SetEnabled(true);  // re-enabled in the same frame: still one timer, from now
  blinker->SetEnabled(false);
  EXPECT_FALSE(blinker->calls.IsRunning("Blink"));
  app.RunSeconds(3.0f);
  EXPECT_EQ(blinker->ticks.size(), 2u);

  blinker->SetEnabled(true);
  double enabledAt = app.GetRuntime().TimeState().time;
  // Two seconds hold the ticks at 0.5 and 1.5 after enabling, making four in total. A second timer
  // left over from the quick toggling would make six.
  app.RunSeconds(2.0f);
  ASSERT_EQ(blinker->ticks.size(), 4u) << "one timer, not two";
  EXPECT_NEAR(blinker->ticks[2], enabledAt + 0.5, 0.11);
}

TEST_F(RepeatingCallsTest, FunctionsNamesAndTheNodeLifetime) {
  int calls = 0;
  // Adds 1 where its replacement adds 100, so any run of this one would leave a remainder modulo
  // 100.
  blinker->calls.Start(*blinker, "count", 0.0f, 0.25f, [&] { ++calls; });
  blinker->calls.Start(*blinker, "count", 0.0f, 0.25f, [&] { calls += 100; });  // replaces
  // An interval of zero means a single call after the delay, after which the timer no longer
  // counts as running.
  blinker->calls.Start(*blinker, "once", 0.2f, 0.0f, [&] { blinker->others.push_back(1); });
  blinker->calls.Start(*blinker, "Missing", 0.1f, 0.1f);
  app.RunSeconds(1.05f);
  EXPECT_EQ(calls % 100, 0) << "the replaced timer never ran";
  EXPECT_GE(calls / 100, 4);
  EXPECT_EQ(blinker->others.size(), 1u);
  EXPECT_FALSE(blinker->calls.IsRunning("once"));
  EXPECT_FALSE(blinker->calls.IsRunning("Missing"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "an unknown operation warns once and stops";

  node->SetActive(false);  // deactivation ends routines without the component's help
  int before = calls;
  node->SetActive(true);
  // Activating the node runs OnEnable again, which starts only "Blink". With that stopped, `calls`
  // could grow only if the old "count" timer had survived.
  blinker->calls.Stop("Blink");
  app.RunSeconds(1.0f);
  EXPECT_EQ(calls, before);
}

}  // namespace
}  // namespace Engine::Platform
