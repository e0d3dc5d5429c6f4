/*
 * Checks when destroyed nodes and components disappear, and what code may still do with them in
 * between. Destroy leaves the object reachable until a frame ends, while DestroyImmediate runs the
 * release hooks and empties Refs within the call, though the memory stays readable until the frame
 * ends. The tests therefore hold both raw pointers and Refs, step the runtime with Frame, and
 * compare Probe journals to fix the order of hooks. Several of them destroy or create nodes from
 * inside a hook, where the runtime is in the middle of walking its objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "probe.h"

namespace Engine::CoreTest {
namespace {

class Mark : public Component {};

// An interface a component implements; Refs may point at it.
class Tappable {
 public:
  virtual ~Tappable() = default;
  virtual int Taps() const = 0;
};
class Button : public Component, public Tappable {
 public:
  int Taps() const override { return 3; }
};

class LifetimeTest : public ::testing::Test {
 protected:
  // The default step of 0.1 s is the unit in which the delay test counts its frames.
  void Frame(float dt = 0.1f) { runtime.RunFrame(dt); }
  Journal journal;
  Runtime runtime;
};

// Destroying the parent must empty refs to the child and to the child's components as well,
// including a ref held through an interface and a ref copied from another.
TEST_F(LifetimeTest, RefsEmptyAtTheEndOfTheFrameOfADeferredDestroy) {
  Node* parent = Node::Create("Parent");
  Node* child = Node::Create("Child", parent);
  Ref<Node> parentRef = parent;
  Ref<Node> childRef = child;
  Ref<Mark> markRef = child->AddComponent<Mark>();
  Ref<Tappable> buttonRef = child->AddComponent<Button>();
  Ref<Node> copy = parentRef;
  ASSERT_EQ(buttonRef->Taps(), 3);

  Destroy(parent);
  // A second request before the frame ends must change nothing.
  Destroy(parent);
  // Until the frame runs, refs still resolve and component lookup still works, so code later in
  // the same frame can go on using the object.
  EXPECT_EQ(parentRef.Get(), parent);
  EXPECT_TRUE(markRef);
  EXPECT_EQ(child->GetComponent<Mark>(), markRef.Get());
  Frame();
  for (bool empty : {!parentRef, !childRef, !markRef, !buttonRef, !copy}) EXPECT_TRUE(empty);
  EXPECT_EQ(parentRef.Get(), nullptr);
  EXPECT_TRUE(parentRef == Ref<Node>());
  EXPECT_EQ(runtime.Scenes().ActiveScene()->RootCount(), 0);
}

TEST_F(LifetimeTest, DestroyWithADelayWaitsThatMuchGameTime) {
  struct Case {
    float delay;
    int framesUntilGone;  // frames of 0.1 s
  };
  // The object goes in the first frame whose accumulated time reaches the delay: 0.25 s needs 0.1,
  // 0.2, 0.3 and so 3 frames. A delay of 0 or below still takes one frame. The runtime is shared
  // by the cases, so the delay must count from the Destroy call.
  const Case cases[] = {{0, 1}, {-1, 1}, {0.05f, 1}, {0.25f, 3}, {0.3f, 3}, {1.0f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    Ref<Node> node = Node::Create("Timed");
    Destroy(node.Get(), c.delay);
    int frames = 0;
    // The cap of 20 ends the loop if the node never goes; the longest case expects 10.
    while (node && frames < 20) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilGone);
  }
}

TEST_F(LifetimeTest, ADestroyAskedWhileDestroyingHappensInTheSameFrame) {
  Ref<Node> second = Node::Create("Second");
  // The action holds a Ref by value, so it needs nothing from the test's stack when it runs during
  // the frame.
  Node::Create("First")->AddComponent<Probe>("first", journal)->On(Hook::OnDestroy, [second](Probe&) {
    Destroy(second.Get());
  });
  Destroy(runtime.Scenes().ActiveScene()->FindRoot("First"));
  Frame();
  EXPECT_FALSE(second);
}

// Changes the set of updated components while it is being walked: a removes b, which has not had
// its turn yet, and c removes itself in the middle of its own Update.
TEST_F(LifetimeTest, DestroyImmediateDuringTheUpdateLoop) {
  // Probes leave out Update and LateUpdate unless this is set.
  journal.updates = true;
  Node* a = Node::Create("A");
  Node* b = Node::Create("B");
  Node* c = Node::Create("C");
  Node* d = Node::Create("D");
  a->AddComponent<Probe>("a", journal)->On(Hook::Update, [b](Probe&) { DestroyImmediate(b); });
  b->AddComponent<Probe>("b", journal);
  c->AddComponent<Probe>("c", journal)->On(Hook::Update, [](Probe& p) {
    // The probe goes on using itself after this call, which works because its memory is kept until
    // the frame ends.
    DestroyImmediate(p.GetNode());
    p.Note(p.IsDestroyed() ? "still readable" : "alive");
  });
  d->AddComponent<Probe>("d", journal);
  Ref<Node> bRef = b;
  Frame();
  EXPECT_FALSE(bRef);
  std::vector<std::string> updates;
  for (const std::string& line : journal.Lines()) {
    // Searching for "Update" also matches LateUpdate, and "readable" keeps the note written by c.
    // Lifecycle hooks are filtered out here and counted separately below.
    if (line.find("Update") != std::string::npos || line.find("readable") != std::string::npos) {
      updates.push_back(line);
    }
  }
  // b never updates, and neither b nor c reaches LateUpdate, while d is not skipped although two
  // nodes before it have gone.
  EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "c.Update", "c.still readable", "d.Update",
                                               "a.LateUpdate", "d.LateUpdate"}));
  EXPECT_EQ(journal.Count("b.OnDestroy"), 1);
  EXPECT_EQ(journal.Count("c.OnDestroy"), 1);
}

// Release hooks that destroy at once what is already being destroyed, or add to it.
TEST_F(LifetimeTest, ReleaseHooksThatDestroyOrBuildRunOnce) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The case that
    // adds a probe gets the journal through p.Log() for that reason.
    void (*onDestroy)(Probe& self);
    std::vector<std::string> expected;
  };
  // Children are released before their parent, with OnDisable before OnDestroy. A nested destroy
  // must add no second pair of hooks, and a child created during the release still wakes and is
  // then released before the parent finishes.
  const Case cases[] = {
      {"destroys its own component", [](Probe& p) { DestroyImmediate(&p); },
       {"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}},
      {"destroys its own node", [](Probe& p) { DestroyImmediate(p.GetNode()); },
       {"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}},
      {"destroys its parent", [](Probe& p) { DestroyImmediate(p.GetNode()->Parent()); },
       {"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}},
      {"makes a child of its node",
       [](Probe& p) { Node::Create("Late", p.GetNode())->AddComponent<Probe>("late", p.Log()); },
       {"child.OnDisable", "child.OnDestroy", "late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy",
        "parent.OnDisable", "parent.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* parent = Node::Create("Parent");
    parent->AddComponent<Probe>("parent", journal);
    Node* child = Node::Create("Child", parent);
    child->AddComponent<Probe>("child", journal)->On(Hook::OnDestroy, c.onDestroy);
    Ref<Node> parentRef = parent;
    journal.Take();
    DestroyImmediate(parent);
    EXPECT_EQ(journal.Take(), c.expected);
    // Checked before any frame runs: the ref has to be empty as soon as DestroyImmediate returns.
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(runtime.Scenes().ActiveScene()->RootCount(), 0);
    Frame();
  }
}

TEST_F(LifetimeTest, NothingMovesUnderADestroyedNode) {
  LogCapture log;
  Node* doomed = Node::Create("Doomed");
  Node* node = Node::Create("Node");
  DestroyImmediate(doomed);
  // The move is refused with one logged error and the node stays a root. Had it been attached, it
  // could have been lost together with the doomed node at the end of the frame.
  node->SetParent(doomed);
  EXPECT_EQ(node->Parent(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  Frame();
  EXPECT_EQ(runtime.Scenes().ActiveScene()->FindRoot("Node"), node);
}

TEST_F(LifetimeTest, AfterDestroyTheObjectRefusesFurtherChanges) {
  Node* node = Node::Create("A");
  Ref<Node> ref = node;
  Probe* probe = node->AddComponent<Probe>("a", journal);
  DestroyImmediate(node);
  journal.Take();
  // Still allocated until the frame ends: late calls through a stale pointer are harmless.
  node->SetActive(true);
  node->SetActive(false);
  probe->SetEnabled(false);
  // The new parent carries no Probe, so creating it adds nothing to the journal that must stay
  // empty.
  node->SetParent(Node::Create("Other"));
  DestroyImmediate(node);
  Destroy(node);
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_FALSE(ref);
  Frame();
}

TEST_F(LifetimeTest, ComponentsAreNotFoundOnceDestroyedAtOnce) {
  Node* node = Node::Create("A");
  Mark* mark = node->AddComponent<Mark>();
  node->AddComponent<Button>();
  DestroyImmediate(mark);
  EXPECT_EQ(node->GetComponent<Mark>(), nullptr);
  // The list shrinks within the call, without a frame, and the remaining Button can still be found
  // through its interface.
  EXPECT_EQ(node->Components().size(), 1u);
  EXPECT_NE(node->GetComponent<Tappable>(), nullptr);
}

TEST(Ref, EmptyRefsAndIdentity) {
  Runtime runtime;
  Ref<Node> empty;
  Ref<Node> null = nullptr;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.Get(), nullptr);
  EXPECT_TRUE(empty == null);
  Node* a = Node::Create("A");
  Node* b = Node::Create("B");
  Ref<Node> ra = a;
  EXPECT_TRUE(ra == a);
  EXPECT_FALSE(ra == Ref<Node>(b));
  // Points the ref at another node; the node it referred to before is not changed.
  ra = b;
  EXPECT_EQ(ra->Name(), "B");
  // Empties the ref without destroying b, whose id is still read below.
  ra.Reset();
  EXPECT_FALSE(ra);
  EXPECT_NE(a->InstanceId(), b->InstanceId());
}

}  // namespace
}  // namespace Engine::CoreTest
