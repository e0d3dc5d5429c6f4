/*
 * Follows pooled nodes through their life inside a TestApp: they are spawned from a NodeTemplate,
 * parked on despawn and handed out again, while a probe component records which hooks ran and
 * where the node stood. Cases about time or scenes move the app forward by frames, seconds or a
 * scene load. The registry tests at the end look pools up by name and check that replacing a pool,
 * destroying it or starting a new app leaves the right answer.
 */
#include "engine/pool/object_pool.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/pool/node_template.h"
#include "engine/pool/pool_registry.h"
#include "engine/testing/test_app.h"

namespace Engine {
namespace {

// Counts its hooks and remembers where its node stood when it was enabled.
class Probe : public Component {
 public:
  int awakes = 0;
  int enables = 0;
  int disables = 0;
  Vec2 enabledAt;
  float enabledRotation = 0;

 protected:
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    // Read inside the hook, so a pool that placed the node only after activating it would be
    // caught with the old position.
    enabledAt = Transform().Position();
    enabledRotation = Transform().Rotation();
  }
  void OnDisable() override { ++disables; }
};

constexpr const char* kTemplatePath = "Prefabs/test/pool-piece";

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetCatalog::Instance().RegisterTemplate(kTemplatePath, [](Node& root) {
      root.AddComponent<Probe>();
      Node::Create("Child", &root);
    });
    piece = NodeTemplate::FromCatalog(kTemplatePath);
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
    // template without checking it.
    ASSERT_TRUE(piece);
    pool = ObjectPool::Make("Pieces");
  }
  // Scene registrations are static and would otherwise stay for later tests.
  void TearDown() override { SceneRegistry::Clear(); }

  // Declared first and so destroyed last: the pool and the template go while the app still exists.
  Testing::TestApp app;
  std::shared_ptr<NodeTemplate> piece;
  std::shared_ptr<ObjectPool> pool;
};

TEST_F(ObjectPoolTest, ADespawnedInstanceIsReusedAndPlacedBeforeItsHooksRun) {
  Node* first = pool->Spawn(piece, {100, 50}, 30);
  ASSERT_TRUE(first);
  // The pointer is used again after the despawn; that works because the instance is parked, not
  // destroyed.
  auto* probe = first->GetComponent<Probe>();
  EXPECT_EQ(probe->enabledAt, Vec2(100, 50));
  EXPECT_FLOAT_EQ(probe->enabledRotation, 30);
  EXPECT_TRUE(pool->IsSpawned(first));

  pool->Despawn(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(pool->IsSpawned(first));
  EXPECT_TRUE(pool->Owns(first));
  EXPECT_EQ(pool->IdleCount(piece.get()), 1);

  Node* second = pool->Spawn(piece, {-20, 10}, -45);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->ActiveSelf());
  // Awake runs once for an instance, OnEnable on each spawn, hence 1 and 2 after two spawns.
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(probe->enabledAt, Vec2(-20, 10));
  EXPECT_FLOAT_EQ(probe->enabledRotation, -45);
  EXPECT_EQ(pool->SpawnedCount(piece.get()), 1);
  EXPECT_EQ(pool->IdleCount(piece.get()), 0);
}

TEST_F(ObjectPoolTest, PreparedInstancesWaitIdleWithoutRunningTheirHooks) {
  pool->Prepare(piece, 3);
  EXPECT_TRUE(pool->IsPrepared(piece.get()));
  EXPECT_EQ(pool->IdleCount(piece.get()), 3);
  ASSERT_TRUE(pool->Root());
  ASSERT_EQ(pool->Root()->ChildCount(), 3);
  // Awake waits for the first activation, so it is 0 here and 1 once the instance is spawned
  // below.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->Root()->Child(i)->GetComponent<Probe>()->awakes, 0);

  pool->Prepare(piece, 2);  // tops up, never shrinks
  EXPECT_EQ(pool->IdleCount(piece.get()), 3);

  Node* spawned = pool->Spawn(piece, {1, 2}, 0);
  EXPECT_EQ(pool->Root()->ChildCount(), 3);  // taken from the prepared ones
  EXPECT_EQ(spawned->GetComponent<Probe>()->awakes, 1);
  EXPECT_EQ(pool->IdleCount(piece.get()), 2);
}

TEST_F(ObjectPoolTest, SpawnUnderAParentAndDespawnBringsItHome) {
  Node* board = Node::Create("Board");
  // The offset tells world coordinates from local ones: if {310, 5} were taken relative to the
  // board, the node would land at (610, 5).
  board->Transform().SetAnchoredPosition({300, 0});
  Node* spawned = pool->Spawn(piece, {310, 5}, 0, board);
  EXPECT_EQ(spawned->Parent(), board);
  EXPECT_EQ(spawned->Transform().Position(), Vec2(310, 5));
  pool->Despawn(spawned);
  EXPECT_EQ(spawned->Parent(), pool->Root());
}

TEST_F(ObjectPoolTest, DelayedDespawnWaitsForGameTimeAndAStaleOneIsDropped) {
  Node* node = pool->Spawn(piece, {}, 0);
  pool->Despawn(node, 0.5f);
  EXPECT_TRUE(pool->IsSpawned(node));
  // The delay is 0.5 s: at 0.3 s the node is still out, at 0.6 s it is back.
  app.RunSeconds(0.3f);
  EXPECT_TRUE(node->ActiveSelf());
  app.RunSeconds(0.3f);
  EXPECT_FALSE(node->ActiveSelf());

  // Despawned and spawned again before the delay ends: the old delayed despawn must not hit the
  // new life of the instance.
  Node* again = pool->Spawn(piece, {}, 0);
  ASSERT_EQ(again, node);
  pool->Despawn(again, 0.5f);
  pool->Despawn(again);
  pool->Spawn(piece, {}, 0);
  // Well past the 0.5 s of the dropped order, so it would have fired by now.
  app.RunSeconds(1.0f);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_TRUE(pool->IsSpawned(node));
}

TEST_F(ObjectPoolTest, ForeignAndIdleNodesAreNotDespawned) {
  LogCapture log;
  Node* stranger = Node::Create("Stranger");
  pool->Despawn(stranger);
  EXPECT_TRUE(stranger->ActiveSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stranger was not spawned by this pool"));

  Node* node = pool->Spawn(piece, {}, 0);
  pool->Despawn(node);
  // The second call must change nothing. If the node were parked twice, the count would be 2 and
  // two later spawns could get the same node.
  pool->Despawn(node);
  EXPECT_EQ(pool->IdleCount(piece.get()), 1);
  pool->Despawn(nullptr);
}

TEST_F(ObjectPoolTest, ASceneLoadTakesTheInstancesAndThePoolStartsOver) {
  SceneRegistry::Register({"Next", [](Scene&) {}, nullptr});
  // A Ref, because the scene load destroys the node: Get() then gives null, where a plain pointer
  // would dangle.
  Ref<Node> old = pool->Spawn(piece, {}, 0);
  pool->Prepare(piece, 2);
  app.LoadScene("Next");
  EXPECT_FALSE(old.Get());
  EXPECT_EQ(pool->IdleCount(piece.get()), 0);
  EXPECT_EQ(pool->SpawnedCount(piece.get()), 0);

  // The pool object outlives the load, but its old root does not, so this spawn has to make a root
  // in the new active scene.
  Node* fresh = pool->Spawn(piece, {4, 4}, 0);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Parent(), pool->Root());
  EXPECT_EQ(pool->Root()->GetScene(), app.GetRuntime().Scenes().ActiveScene());
}

TEST_F(ObjectPoolTest, TemplatesFromLiveNodesAndMissingTemplates) {
  Node* source = Node::Create("Star");
  source->AddComponent<Probe>();
  // The source is inactive when it becomes a template, yet its copies must come out active.
  source->SetActive(false);
  auto star = NodeTemplate::FromNode(source);
  Node* copy = pool->Spawn(star, {7, 7}, 0);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->Name(), "Star");
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetComponent<Probe>()->enabledAt, Vec2(7, 7));

  LogCapture log;
  EXPECT_FALSE(NodeTemplate::FromCatalog("Prefabs/none"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Prefabs/none"));
  EXPECT_FALSE(pool->Spawn(nullptr, {}, 0));

  // Parked before the source is destroyed, so exactly one idle copy is left. The first spawn below
  // takes it; the second would need the source to make another and gives null.
  pool->Despawn(copy);
  DestroyImmediate(source);
  EXPECT_EQ(pool->Spawn(star, {}, 0), copy);  // an idle copy still serves
  EXPECT_EQ(pool->Spawn(star, {}, 0), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "source node of 'Star' is gone"));
}

TEST_F(ObjectPoolTest, DestroyingThePoolDestroysItsInstances) {
  Ref<Node> out = pool->Spawn(piece, {}, 0);
  Node* board = Node::Create("Board");
  // This one hangs under the board, so destroying only the pool's root would miss it.
  Ref<Node> moved = pool->Spawn(piece, {}, 0, board);
  pool.reset();
  // The frame leaves room for destruction that is carried out later in the frame rather than at
  // once.
  app.RunFrame();
  EXPECT_FALSE(out.Get());
  EXPECT_FALSE(moved.Get());
}

TEST(PoolRegistryTest, AReplacedPoolNeverRemovesItsSuccessor) {
  Testing::TestApp app;
  LogCapture log;
  auto first = PoolRegistry::Create("Foods");
  auto second = PoolRegistry::Create("Foods");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Foods exists already"));
  EXPECT_NE(first, second);
  EXPECT_EQ(PoolRegistry::Get("Foods"), second);
  // Destroying by pointer goes by the pool itself, not its name: the name now belongs to the
  // second pool, which must stay.
  PoolRegistry::Destroy(first);
  EXPECT_EQ(PoolRegistry::Get("Foods"), second);
  EXPECT_TRUE(PoolRegistry::Destroy("Foods"));
  EXPECT_FALSE(PoolRegistry::Get("Foods"));
  EXPECT_FALSE(PoolRegistry::Destroy("Foods"));
}

TEST(PoolRegistryTest, ANewAppStartsWithoutPools) {
  {
    // The registry is static, so the inner scope ends this app before the next one starts; its
    // pool must not be found there.
    Testing::TestApp app;
    PoolRegistry::Create("Left");
    EXPECT_EQ(PoolRegistry::Count(), 1u);
  }
  Testing::TestApp next;
  EXPECT_FALSE(PoolRegistry::Get("Left"));
}

}  // namespace
}  // namespace Engine
