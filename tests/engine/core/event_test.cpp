/*
 * Checks that an event calls its listeners in subscription order and copes with its list changing
 * during a raise, with owners being destroyed, and with either the event or the app ending first.
 * The tests subscribe lambdas that log or count, change something, raise again and compare the
 * record. A subscription can name a component as owner, which ties it to that component's life;
 * one without an owner stays until it is removed by id or cleared. Tests that create nodes build a
 * Runtime first.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine {
namespace {

class Listener : public Component {};

// Three listeners, "1", "2" and "3"; "2" belongs to a component. Listener "1" acts once during
// the first raise; both raises are recorded.
struct RaiseWorld {
  // Declared before the event, so the event is destroyed first and the app then shuts down an
  // owner whose event is already gone.
  Runtime runtime;
  Event<const std::string&> event;
  std::vector<std::string> calls;
  SubscriptionId first = 0, second = 0, third = 0;
  Listener* owner = nullptr;
  bool acted = false;

  // The lambdas capture this, so a RaiseWorld has to stay at its address once built.
  explicit RaiseWorld(std::function<void(RaiseWorld&)> action) {
    owner = Node::Create("Owner")->AddComponent<Listener>();
    first = event.Subscribe([this, action](const std::string& raise) {
      calls.push_back(raise + "1");
      if (acted) return;
      // Set before the action runs, because a raise inside the action comes back to this listener:
      // a1 starts the inner raise, i1 returns early, i2 and i3 follow, then a2 and a3. Without the
      // flag it would recurse without end.
      acted = true;
      action(*this);
    });
    second = event.Subscribe(owner, [this](const std::string& raise) { calls.push_back(raise + "2"); });
    third = event.Subscribe([this](const std::string& raise) { calls.push_back(raise + "3"); });
  }
};

TEST(Event, ListenersRunInOrderAndChangesDuringARaiseAreSafe) {
  struct Case {
    const char* name;
    std::function<void(RaiseWorld&)> action;
    std::vector<std::string> calls;  // "a" marks the first raise, "b" the second
  };
  const Case cases[] = {
      {"nothing changes", [](RaiseWorld&) {}, {"a1", "a2", "a3", "b1", "b2", "b3"}},
      {"a later listener removed is not called", [](RaiseWorld& w) { w.event.Unsubscribe(w.third); },
       {"a1", "a2", "b1", "b2"}},
      {"a listener removing itself finishes", [](RaiseWorld& w) { w.event.Unsubscribe(w.first); },
       {"a1", "a2", "a3", "b2", "b3"}},
      {"a listener added runs from the next raise",
       [](RaiseWorld& w) { w.event.Subscribe([&w](const std::string& raise) { w.calls.push_back(raise + "4"); }); },
       {"a1", "a2", "a3", "b1", "b2", "b3", "b4"}},
      {"an owner's listeners removed by owner", [](RaiseWorld& w) { w.event.Unsubscribe(w.owner); },
       {"a1", "a3", "b1", "b3"}},
      {"a listener's owner destroyed", [](RaiseWorld& w) { DestroyImmediate(w.owner->GetNode()); },
       {"a1", "a3", "b1", "b3"}},
      {"everything cleared", [](RaiseWorld& w) { w.event.Clear(); }, {"a1"}},
      {"a raise inside a raise", [](RaiseWorld& w) { w.event.Raise("i"); },
       {"a1", "i1", "i2", "i3", "a2", "a3", "b1", "b2", "b3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaiseWorld w(c.action);
    w.event.Raise("a");
    w.event.Raise("b");
    EXPECT_EQ(w.calls, c.calls);
  }
}

class Subscriber : public Component {
 public:
  // Keeps only pointers, so the event and the counter have to outlive the component.
  explicit Subscriber(Event<>& e, int& calls_) : event(&e), calls(&calls_) {}

 protected:
  void OnEnable() override {
    // Naming this as the owner lets OnDisable remove the subscription without keeping its id.
    event->Subscribe(this, [this] { ++*calls; });
  }
  void OnDisable() override { event->Unsubscribe(this); }

 private:
  Event<>* event;
  int* calls;
};

TEST(Event, ADestroyedSubscriberIsNeverCalled) {
  struct Case {
    const char* name;
    void (*destroy)(Node& node);
    // Destroy leaves the listener alive until the frame ends, so the first raise still reaches it;
    // DestroyImmediate takes it out before that raise.
    bool calledBeforeTheFrameEnds;
  };
  const Case cases[] = {
      {"deferred destroy of the node", [](Node& n) { Destroy(&n); }, true},
      {"deferred destroy of the component", [](Node& n) { Destroy(n.GetComponent<Listener>()); }, true},
      {"immediate destroy", [](Node& n) { DestroyImmediate(&n); }, false},
      {"the parent destroyed", [](Node& n) { DestroyImmediate(n.Parent()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    Event<int> event;
    int calls = 0;
    Node* node = Node::Create("Listener", Node::Create("Parent"));
    event.Subscribe(node->AddComponent<Listener>(), [&calls](int) { ++calls; });
    // An unrelated listener without an owner. The final count of 1 shows that only the destroyed
    // owner's subscription went.
    event.Subscribe([](int) {});
    c.destroy(*node);
    event.Raise(1);
    EXPECT_EQ(calls, c.calledBeforeTheFrameEnds ? 1 : 0);
    runtime.RunFrame(1.0f / 60.0f);
    event.Raise(2);
    EXPECT_EQ(calls, c.calledBeforeTheFrameEnds ? 1 : 0);
    EXPECT_EQ(event.Count(), 1u);
  }
}

TEST(Event, AStaticEventOutlivesTheAppsThatListenedToIt) {
  static Event<> appWide;
  int calls = 0;
  {
    Runtime runtime;
    Node::Create("A")->AddComponent<Listener>();
    appWide.Subscribe(Node::Create("B")->AddComponent<Listener>(), [&calls] { ++calls; });
    appWide.Raise();
  }
  appWide.Raise();  // the sanitizer catches a call into the freed listener
  EXPECT_EQ(calls, 1);
  // The ended app took its listener's subscription out of the static event, so nothing carries
  // over to a repeated run in the same process.
  EXPECT_EQ(appWide.Count(), 0u);
}

TEST(Event, EnableAndDisableHooksSubscribeAndUnsubscribe) {
  Event<> event;  // outlives the app, whose shutdown runs the disable hook
  int calls = 0;
  Runtime runtime;
  Node* node = Node::Create("A");
  // Adding to an active node runs OnEnable at once, so the first raise counts. The second finds no
  // listener and the third counts again, which gives 2.
  node->AddComponent<Subscriber>(event, calls);
  event.Raise();
  node->SetActive(false);
  event.Raise();
  node->SetActive(true);
  event.Raise();
  EXPECT_EQ(calls, 2);
  // Two enables with one disable between them leave one subscription; a missed removal would leave
  // 2.
  EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, ACopyStartsEmptyAndTheOriginalKeepsItsListeners) {
  Event<int> original;
  int sum = 0;
  original.Subscribe([&sum](int v) { sum += v; });
  Event<int> copy = original;
  copy.Raise(10);
  original.Raise(1);
  // Had the copy taken the listener along, its raise would have made this 11.
  EXPECT_EQ(sum, 1);
  EXPECT_EQ(copy.Count(), 0u);
  // An unknown id and a null owner match nothing. In particular, null must not be taken to mean
  // the listeners that have no owner.
  original.Unsubscribe(SubscriptionId{12345});
  original.Unsubscribe(static_cast<const Object*>(nullptr));
  EXPECT_EQ(original.Count(), 1u);
}

}  // namespace
}  // namespace Engine
