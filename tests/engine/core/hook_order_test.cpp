/*
 * Writes down the lifecycle rules of a component as scripts with the journal they should produce:
 * when Awake, OnEnable, Start, OnDisable and OnDestroy run, and in what order across a tree. A
 * script builds nodes with labelled probes, adds marks between its steps and runs frames; the test
 * then compares the whole record, so an extra hook fails as surely as a missing one. Some probes
 * carry an action that changes the tree from inside a hook. The last two tests cover updates and
 * shutdown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "probe.h"

namespace Engine::CoreTest {
namespace {

// One app per case: the journal outlives the runtime so that shutdown hooks have somewhere to go.
struct World {
  Journal journal;
  Runtime runtime;

  // Runs before the members are destroyed, so scene builders that captured this World are dropped
  // while it is still whole.
  ~World() { SceneRegistry::Clear(); }
  Node* Make(const std::string& name, Node* parent = nullptr) { return Node::Create(name, parent); }
  Probe* Add(Node* node, const std::string& label) { return node->AddComponent<Probe>(label, journal); }
  void Mark(const std::string& what) { journal.Add("-- " + what); }
  void Frame() {
    // Logged before the frame runs, so the expected lists show which frame a hook belongs to.
    journal.Add("frame");
    runtime.RunFrame(1.0f / 60.0f);
  }
};

// The expected list covers the script only; hooks run by the World's shutdown come after the
// comparison. Update entries appear only where a script switches them on.
struct Case {
  const char* name;
  std::function<void(World&)> script;
  std::vector<std::string> expected;
};

const Case kCases[] = {
    {"adding to an active node wakes at once and starts in the next frame",
     [](World& w) {
       // Awake and OnEnable run inside the AddComponent call, ahead of the mark. The second frame
       // shows that Start does not run again.
       w.Add(w.Make("A"), "a");
       w.Mark("added");
       w.Frame();
       w.Frame();
     },
     {"a.Awake", "a.OnEnable", "-- added", "frame", "a.Start", "frame"}},

    {"deactivating a parent disables it and then its children; reactivating enables without Start",
     [](World& w) {
       Node* a = w.Make("A");
       w.Add(a, "a");
       w.Add(w.Make("B", a), "b");
       w.Frame();
       a->SetActive(false);
       w.Mark("off");
       // Start belongs to the first enable. The frame after this adds nothing, though both
       // components have just been enabled again.
       a->SetActive(true);
       w.Frame();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "frame", "a.Start", "b.Start", "a.OnDisable", "b.OnDisable",
      "-- off", "a.OnEnable", "b.OnEnable", "frame"}},

    {"a node that starts inactive gets nothing until it is activated",
     [](World& w) {
       Node* a = w.Make("A");
       w.Add(a, "a");
       Node* b = w.Make("B", a);
       // Has to come before the probe is added; on an active node the probe would wake at once.
       b->SetActive(false);
       w.Add(b, "b");
       w.Frame();
       w.Mark("activate");
       b->SetActive(true);
       w.Frame();
     },
     {"a.Awake", "a.OnEnable", "frame", "a.Start", "-- activate", "b.Awake", "b.OnEnable", "frame", "b.Start"}},

    {"children made under an inactive parent wake with it, parent first",
     [](World& w) {
       Node* a = w.Make("A");
       a->SetActive(false);
       // The child gets its probe before the parent does, yet a wakes first: the order comes from
       // the tree, not from the order of adding.
       w.Add(w.Make("B", a), "b");
       w.Add(a, "a");
       w.Mark("activate");
       a->SetActive(true);
     },
     {"-- activate", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}},

    {"an inactive child stays asleep when its parent activates",
     [](World& w) {
       Node* a = w.Make("A");
       a->SetActive(false);
       Node* b = w.Make("B", a);
       b->SetActive(false);
       w.Add(b, "b");
       w.Add(a, "a");
       // Activating the parent does not touch B's own inactive flag, so b has no entry even after
       // a frame.
       a->SetActive(true);
       w.Frame();
     },
     {"a.Awake", "a.OnEnable", "frame", "a.Start"}},

    {"a disabled component still gets Awake, and OnEnable and Start once enabled",
     [](World& w) {
       Node* a = w.Make("A");
       a->SetActive(false);
       // The node is inactive, so nothing has woken and disabling logs nothing. Awake depends on
       // the node alone; OnEnable and Start also need the component enabled.
       w.Add(a, "a")->SetEnabled(false);
       a->SetActive(true);
       w.Frame();
       w.Mark("enable");
       a->GetComponent<Probe>()->SetEnabled(true);
       w.Frame();
     },
     {"a.Awake", "frame", "-- enable", "a.OnEnable", "frame", "a.Start"}},

    {"disabling before the first frame postpones Start until enabled again",
     [](World& w) {
       Probe* a = w.Add(w.Make("A"), "a");
       // The component is waiting for its Start at this point. The frame must pass it over, and
       // the later enable makes it wait again.
       a->SetEnabled(false);
       w.Frame();
       a->SetEnabled(true);
       w.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "frame", "a.OnEnable", "frame", "a.Start"}},

    {"enabling a component of an inactive node runs no hook",
     [](World& w) {
       Node* a = w.Make("A");
       Probe* p = w.Add(a, "a");
       a->SetActive(false);
       // Only the node's deactivation logged OnDisable. Toggling the flag meanwhile changes what
       // will happen on activation, not what runs now.
       p->SetEnabled(false);
       p->SetEnabled(true);
       w.Mark("activate");
       a->SetActive(true);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "-- activate", "a.OnEnable"}},

    {"re-parenting under an inactive parent disables; back under an active one enables",
     [](World& w) {
       Node* parked = w.Make("Parked");
       parked->SetActive(false);
       Node* shown = w.Make("Shown");
       Node* a = w.Make("A");
       w.Add(a, "a");
       w.Frame();
       // Active before and after, so no hook runs. Hooks follow a change in the effective state,
       // not the move itself.
       a->SetParent(shown);
       w.Mark("moved between active parents");
       a->SetParent(parked);
       w.Mark("parked");
       // As a root it has no inactive parent above it any more, so it is enabled again, without a
       // second Start.
       a->SetParent(nullptr);
     },
     {"a.Awake", "a.OnEnable", "frame", "a.Start", "-- moved between active parents", "a.OnDisable", "-- parked",
      "a.OnEnable"}},

    {"a never-woken node re-parented under an active parent wakes",
     [](World& w) {
       Node* parked = w.Make("Parked");
       parked->SetActive(false);
       Node* b = w.Make("B", parked);
       w.Add(b, "b");
       w.Mark("move");
       // Being moved is its first time active, so it gets Awake as well as OnEnable and starts in
       // the next frame.
       b->SetParent(w.Make("Shown"));
       w.Frame();
     },
     {"-- move", "b.Awake", "b.OnEnable", "frame", "b.Start"}},

    {"deferred destroy runs at the frame end, children first, disable before destroy",
     [](World& w) {
       Node* a = w.Make("A");
       w.Add(a, "a");
       w.Add(w.Make("B", a), "b");
       w.Frame();
       // Only asks for the destruction, so the mark comes before the hooks. Each node finishes
       // both hooks before its parent begins, unlike deactivation, which disables the parent
       // first.
       Destroy(a);
       w.Mark("destroy asked");
       w.Frame();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "frame", "a.Start", "b.Start", "-- destroy asked", "frame",
      "b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}},

    {"a never-woken component gets no OnDestroy; a disabled woken one gets only OnDestroy",
     [](World& w) {
       Node* a = w.Make("A");
       w.Add(a, "a")->SetEnabled(false);
       Node* b = w.Make("B", a);
       b->SetActive(false);
       w.Add(b, "b");
       w.Mark("destroy");
       // OnDestroy answers Awake and OnDisable answers OnEnable: a has woken but is already
       // disabled, and b never woke. No frame is needed, as the destruction is immediate.
       DestroyImmediate(a);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "-- destroy", "a.OnDestroy"}},

    {"destroying a component leaves its node and the other components",
     [](World& w) {
       Node* a = w.Make("A");
       w.Add(a, "a");
       Probe* doomed = w.Add(a, "d");
       // Deferred, so d still gets its Start in the coming frame and is removed at the end of it.
       Destroy(doomed);
       w.Frame();
       // Shows that a is still attached and reacts to its node.
       a->SetActive(false);
     },
     {"a.Awake", "a.OnEnable", "d.Awake", "d.OnEnable", "frame", "a.Start", "d.Start", "d.OnDisable", "d.OnDestroy",
      "a.OnDisable"}},

    {"a component added in Awake wakes inside that Awake",
     [](World& w) {
       Node* a = w.Make("A");
       // Holds back Awake until the action is in place; on an active node it would have run before
       // On was called.
       a->SetActive(false);
       // The node is already active during a's Awake, so x goes through both of its hooks before a
       // gets OnEnable. Having been enabled first, x also starts first.
       w.Add(a, "a")->On(Hook::Awake, [&w](Probe& p) { w.Add(p.GetNode(), "x"); });
       a->SetActive(true);
       w.Frame();
     },
     {"a.Awake", "x.Awake", "x.OnEnable", "a.OnEnable", "frame", "x.Start", "a.Start"}},

    {"a component added during Update starts in the next frame, before its first Update",
     [](World& w) {
       w.journal.updates = true;
       // Once keeps the second frame from adding another probe. In the first frame x has not
       // started, so it is left out of LateUpdate even though it was enabled before that phase.
       w.Add(w.Make("A"), "a")->On(Hook::Update, Once([&w](Probe& p) { w.Add(p.GetNode(), "x"); }));
       w.Frame();
       w.Frame();
     },
     {"a.Awake", "a.OnEnable", "frame", "a.Start", "a.Update", "x.Awake", "x.OnEnable", "a.LateUpdate", "frame",
      "x.Start", "a.Update", "x.Update", "a.LateUpdate", "x.LateUpdate"}},

    {"OnEnable that deactivates its own node gets OnDisable at once and no Start",
     [](World& w) {
       Node* a = w.Make("A");
       a->SetActive(false);
       // Once matters here, since the second activation has to last. The first cancels the waiting
       // Start, and the frame in between logs nothing for a.
       w.Add(a, "a")->On(Hook::OnEnable, Once([](Probe& p) { p.GetNode()->SetActive(false); }));
       a->SetActive(true);
       w.Frame();
       w.Mark("activate");
       a->SetActive(true);
       w.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "frame", "-- activate", "a.OnEnable", "frame", "a.Start"}},

    {"OnDisable that reactivates its node leaves the node's other components and children enabled",
     [](World& w) {
       Node* a = w.Make("A");
       // The walk that disables the tree reaches a first. Once a's action has made the node active
       // again, a2 and b must be left alone, so they get neither OnDisable nor a second OnEnable.
       w.Add(a, "a")->On(Hook::OnDisable, Once([](Probe& p) { p.GetNode()->SetActive(true); }));
       w.Add(a, "a2");
       w.Add(w.Make("B", a), "b");
       a->SetActive(false);
       w.Mark(a->ActiveInHierarchy() && a->Child(0)->ActiveInHierarchy() ? "active" : "inactive");
     },
     {"a.Awake", "a.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "a.OnEnable",
      "-- active"}},

    {"a scene build defers every hook until the whole tree exists",
     [](World& w) {
       SceneRegistry::Register({"Build",
                                [&w](Scene&) {
                                  Node* r = w.Make("R");
                                  // S is created after this probe. The hook can find it only
                                  // because waking waits until the builder has returned.
                                  w.Add(r, "r")->On(Hook::Awake, [&w](Probe& p) {
                                    Node* s = p.GetNode()->Find("S");
                                    w.Mark(s && s->GetComponent<Probe>() ? "r sees S" : "r misses S");
                                  });
                                  w.Add(r, "u")->SetEnabled(false);
                                  w.Add(w.Make("S", r), "s");
                                  Node* t = w.Make("T", r);
                                  w.Add(t, "t");
                                  // Too late to stop Awake outside a build, as t was added to an
                                  // active node. Here nothing has woken yet, so t stays silent.
                                  t->SetActive(false);
                                  w.Mark("built");
                                },
                                nullptr});
       // Only queues the load: the frame entry comes before the built mark. The tree wakes within
       // that frame and starts in the second.
       w.runtime.Scenes().LoadScene("Build");
       w.Frame();
       w.Frame();
     },
     {"frame", "-- built", "r.Awake", "-- r sees S", "r.OnEnable", "u.Awake", "s.Awake", "s.OnEnable", "frame",
      "r.Start", "s.Start"}},

    {"a hook that instantiates while a copy wakes gets the new copy awake before it returns",
     [](World& w) {
       Node* spark = w.Make("Spark");
       w.Add(spark, "x");
       Node* source = w.Make("Source");
       // The source has already woken, so the action is still unused when the copy's Awake runs
       // it. The spark's copy must complete its own hooks inside that call and not wait for the
       // rest of the source's copy.
       w.Add(source, "s")->On(Hook::Awake, Once([spark](Probe&) { Instantiate(spark); }));
       w.Add(w.Make("C", source), "c");
       w.Mark("instantiate");
       Instantiate(source);
     },
     {"x.Awake", "x.OnEnable", "s.Awake", "s.OnEnable", "c.Awake", "c.OnEnable", "-- instantiate", "s.Awake",
      "x.Awake", "x.OnEnable", "s.OnEnable", "c.Awake", "c.OnEnable"}},

    {"SetEnabled toggles run OnDisable and OnEnable synchronously",
     [](World& w) {
       Probe* a = w.Add(w.Make("A"), "a");
       w.Frame();
       a->SetEnabled(false);
       // Already disabled, so this logs nothing.
       a->SetEnabled(false);
       w.Mark("off");
       a->SetEnabled(true);
     },
     {"a.Awake", "a.OnEnable", "frame", "a.Start", "a.OnDisable", "-- off", "a.OnEnable"}},
};

TEST(HookOrder, FollowsTheLifecycleContract) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    World w;
    c.script(w);
    // Compared while w is still alive, before its shutdown adds more entries.
    EXPECT_EQ(w.journal.Take(), c.expected);
  }
}

TEST(HookOrder, DisabledComponentsAndInactiveNodesGetNoUpdates) {
  World w;
  w.journal.updates = true;
  Node* a = w.Make("A");
  Probe* off = w.Add(a, "off");
  w.Add(w.Make("B", a), "b")->GetNode()->SetActive(false);
  // Both probes have woken but not started. The frame must log neither updates nor a Start for
  // them.
  off->SetEnabled(false);
  w.journal.Take();
  w.Frame();
  EXPECT_EQ(w.journal.Take(), (std::vector<std::string>{"frame"}));
}

TEST(HookOrder, ShuttingTheAppDownDestroysWhatIsLeft) {
  // Outside the block, because the hooks that matter here run while the Runtime is being
  // destroyed.
  Journal journal;
  {
    Runtime runtime;
    Node* a = Node::Create("A");
    a->AddComponent<Probe>("a", journal);
    Node::Create("B", a)->AddComponent<Probe>("b", journal);
    runtime.RunFrame(1.0f / 60.0f);
    journal.Take();
  }
  // Shutdown uses the same order as a deferred destroy: child before parent, and disable before
  // destroy on each.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
}  // namespace Engine::CoreTest
