/*
 * Checks how scenes replace each other, directly and through a background load. Scenes are
 * registered by name with a builder and a list of assets; probes on their nodes and the loaded
 * event write to one journal, whose order the tests compare. A load is only requested at first,
 * and the switch comes at the end of a frame. In the background case a worker thread prepares the
 * assets while the test thread runs frames, and a Gate keeps the two in step.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "probe.h"

namespace Engine::CoreTest {
namespace {

// Lets the asset preparer of a background load through one asset at a time.
class Gate {
 public:
  // Counted rather than kept as a flag, so an Open that comes before the worker reaches Pass is
  // not lost, and each one lets exactly one asset through.
  void Open() {
    std::lock_guard lock(mutex);
    ++opened;
    changed.notify_all();
  }
  // Runs on the thread that prepares the assets and blocks it there until the test has opened the
  // gate once more than assets have passed.
  void Pass(const std::string& path) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return passed < opened; });
    ++passed;
    paths.push_back(path);
    threads.push_back(std::this_thread::get_id());
  }
  // Returns a copy made under the lock, because the worker may still be adding to the list.
  std::vector<std::string> Paths() {
    std::lock_guard lock(mutex);
    return paths;
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(mutex);
    return threads;
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  int opened = 0;
  int passed = 0;
  std::vector<std::string> paths;
  std::vector<std::thread::id> threads;
};

// Only to hand over between threads, not to measure anything: the deadline is generous.
bool Eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The condition is checked before the deadline, so it runs at least once, on the calling thread.
  // A false result means that 20 s went by without it holding.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Menu", "Forest"}) {
      // The registry is shared by the whole process, and this builder keeps the fixture's address,
      // hence the Clear in TearDown. The name is copied into a string that the builder owns.
      SceneRegistry::Register({name,
                               [this, name = std::string(name)](Scene&) {
                                 journal.Add("built " + name);
                                 Node::Create(name + " root")->AddComponent<Probe>(name, journal);
                               },
                               [] { return std::vector<std::string>{"forest/tree", "forest/owl@2x", "forest/~fox", "forest/river.wide"}; }});
    }
    runtime.Scenes().OnSceneLoaded.Subscribe([this](Scene& scene) { journal.Add("loaded " + scene.Name()); });
  }
  void TearDown() override { SceneRegistry::Clear(); }
  void Frame() { runtime.RunFrame(1.0f / 60.0f); }
  SceneManager& Scenes() { return runtime.Scenes(); }

  // Declared before the runtime so that it is destroyed after it: probes that go down with the
  // runtime can still write here.
  Journal journal;
  Runtime runtime;
};

TEST_F(SceneManagerTest, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
  Ref<Node> old = Node::Create("Old");
  old->AddComponent<Probe>("old", journal);
  // Empties the journal of what creating the probe wrote, so the comparison below begins with
  // old.Start.
  journal.Take();
  ASSERT_TRUE(Scenes().LoadScene("Menu"));
  // True from LoadScene means that the load was accepted. Until the frame ends, the old node lives
  // on and no scene has a name yet.
  EXPECT_EQ(Scenes().ActiveSceneName(), "");
  EXPECT_TRUE(old);
  Frame();
  EXPECT_EQ(Scenes().ActiveSceneName(), "Menu");
  EXPECT_FALSE(old);
  // The old scene is taken down completely before the builder of the new one runs, and the loaded
  // event comes after the new nodes have woken. Start follows in the next frame.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"old.Start", "old.OnDisable", "old.OnDestroy", "built Menu",
                                                      "Menu.Awake", "Menu.OnEnable", "loaded Menu"}));
  Frame();
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Menu.Start"}));
}

TEST_F(SceneManagerTest, UnknownScenesAreAnErrorAndChangeNothing) {
  LogCapture log;
  EXPECT_FALSE(Scenes().LoadScene("Nowhere"));
  EXPECT_EQ(Scenes().LoadSceneAsync("Nowhere"), nullptr);
  Frame();
  EXPECT_EQ(Scenes().ActiveSceneName(), "");
  // One error from each of the two calls.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsRealProgressAndCanBeHeldBeforeActivation) {
  Gate gate;
  // The preparer is called on the worker, so every asset of the load has to pass the gate.
  Scenes().SetAssetPreparer([&gate](const std::string& path) { gate.Pass(path); });
  auto op = Scenes().LoadSceneAsync("Forest");
  ASSERT_NE(op, nullptr);
  // Set before the first frame runs, so that no frame end can activate the scene early.
  op->SetAllowSceneActivation(false);
  EXPECT_EQ(op->SceneName(), "Forest");

  // The main thread keeps running frames while the worker is stuck on the first asset.
  for (int i = 0; i < 3; ++i) Frame();
  // The gate is still shut, so not one of the four assets counts as prepared.
  EXPECT_EQ(op->Progress(), 0.0f);
  EXPECT_FALSE(op->IsDone());

  float last = 0;
  for (int prepared = 1; prepared <= 4; ++prepared) {
    SCOPED_TRACE(prepared);
    gate.Open();
    // Progress rises by a quarter of kHeldProgress for each asset. That value lies just under 0.9,
    // as the checks further down show, so the steps are near 0.225, 0.45, 0.675 and 0.9.
    const float expected = AsyncOperation::kHeldProgress * static_cast<float>(prepared) / 4.0f;
    // The worker reports an asset some time after the gate lets it through, so the test waits for
    // the number instead of expecting it at once.
    ASSERT_TRUE(Eventually([&] { return op->Progress() >= expected - 1e-6f; }));
    Frame();
    EXPECT_GT(op->Progress(), last);
    EXPECT_LT(op->Progress(), 0.9f);
    EXPECT_EQ(Scenes().ActiveSceneName(), "");
    last = op->Progress();
  }
  // Activation only happens on this thread's frame end, so peeking with it allowed is safe.
  ASSERT_TRUE(Eventually([&] {
    // While activation is held, progress stays below 0.9 even when the worker has finished.
    // Allowing it for a moment shows whether the scene is ready, and no frame runs in between.
    op->SetAllowSceneActivation(true);
    bool ready = op->Progress() >= 0.9f;
    op->SetAllowSceneActivation(false);
    return ready;
  }));
  // Everything is prepared by now, and still frame after frame may pass without the builder being
  // called.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_LT(op->Progress(), 0.9f);
  EXPECT_GT(op->Progress(), 0.89f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(Scenes().ActiveSceneName(), "");
  EXPECT_EQ(journal.Count("built Forest"), 0);

  op->SetAllowSceneActivation(true);
  // Lifting the hold shows at once; the switch itself waits for the end of the next frame.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(Scenes().ActiveSceneName(), "Forest");
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"built Forest", "Forest.Awake", "Forest.OnEnable", "loaded Forest"}));
  // The paths arrive unchanged and in the order the scene listed them.
  EXPECT_EQ(gate.Paths(), (std::vector<std::string>{"forest/tree", "forest/owl@2x", "forest/~fox", "forest/river.wide"}));
  for (std::thread::id id : gate.Threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(SceneManagerTest, BackgroundLoadWithoutAPreparerActivatesOnceReady) {
  // Neither a builder nor an asset list: the load has nothing to prepare and the scene comes up
  // empty.
  SceneRegistry::Register({"Empty", nullptr, nullptr});
  auto op = Scenes().LoadSceneAsync("Empty");
  ASSERT_TRUE(Eventually([&] { return op->Progress() >= 0.9f; }));
  Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Scenes().ActiveSceneName(), "Empty");
}

TEST_F(SceneManagerTest, SurvivorsLiveOnAcrossLoadsWithoutHooks) {
  LogCapture log;
  Node* keeper = Node::Create("Keeper");
  keeper->AddComponent<Probe>("keeper", journal);
  Ref<Node> child = Node::Create("Child", keeper);
  DontDestroyOnLoad(keeper);
  // Child is not a root, so this call gives a warning. It survives all the same, because its
  // parent does.
  DontDestroyOnLoad(child.Get());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Child"));
  // Created after the keeper was moved, to show that new children join the persistent scene as
  // well.
  Ref<Node> late = Node::Create("Late", keeper);
  Ref<Node> keeperRef = keeper;
  // Lets the first Start calls pass before the journal is emptied and updates are counted.
  Frame();
  journal.Take();
  journal.updates = true;

  for (const char* scene : {"Menu", "Forest", "Menu"}) {
    SCOPED_TRACE(scene);
    Scenes().LoadScene(scene);
    Frame();
    ASSERT_TRUE(keeperRef);
    EXPECT_TRUE(child);
    EXPECT_TRUE(late);
    EXPECT_EQ(Scenes().ActiveSceneName(), scene);
    EXPECT_EQ(keeper->GetScene(), Scenes().PersistentScene());
    EXPECT_EQ(late->GetScene(), Scenes().PersistentScene());
  }
  // Three loads with one frame each give three updates: the keeper misses no frame and sees no
  // disable or destroy.
  EXPECT_EQ(journal.Count("keeper.Update"), 3);
  EXPECT_EQ(journal.Count("keeper.OnDisable"), 0);
  EXPECT_EQ(journal.Count("keeper.OnDestroy"), 0);
  EXPECT_EQ(journal.Count("Forest.OnDestroy"), 1);
  // Only the root built by Menu; the keeper does not count among the active scene's roots.
  EXPECT_EQ(Scenes().ActiveScene()->RootCount(), 1);
}

}  // namespace
}  // namespace Engine::CoreTest
