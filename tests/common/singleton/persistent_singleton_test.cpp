/*
 * Follows a singleton component through its possible origins and its end. Asked for when none
 * exists, it is created under a persistent root and outlives scene loads; placed by hand under a
 * scene's node, it is found there and goes with that scene. Once destroyed it is not created
 * again, so callers have to cope with a null instance.
 */
#include "common/utils/persistent_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/testing/test_app.h"

namespace Common::Utils {
namespace {

class Service : public PersistentSingleton<Service> {
 public:
  bool created = false;
  Service* seenInCreate = nullptr;

 protected:
  void OnCreate() override {
    created = true;
    seenInCreate = Instance();  // must neither deadlock nor make a second one
  }
};

class SingletonTest : public ::testing::Test {
 protected:
  // Some registered build functions capture a test's local variables by reference, so they must
  // not stay registered once that test has returned.
  void TearDown() override { Engine::SceneRegistry::Clear(); }
  Engine::Testing::TestApp app;
};

TEST_F(SingletonTest, ASingletonNotInAnySceneIsMadeUnderThePersistentRootAndSurvivesLoads) {
  Service* service = Service::Instance();
  ASSERT_TRUE(service);
  EXPECT_TRUE(service->created);
  EXPECT_EQ(service->seenInCreate, service);
  EXPECT_EQ(service->GetNode()->Name(), "Service");
  EXPECT_EQ(service->GetNode()->Parent()->Name(), "Brindle");
  Engine::SceneRegistry::Register({"Next", [](Engine::Scene&) {}, nullptr});
  app.LoadScene("Next");
  EXPECT_EQ(Service::Instance(), service);
  EXPECT_TRUE(Service::IsAlive());
}

TEST_F(SingletonTest, AskedForDuringASceneBuildItIsReadyAtOnce) {
  Service* inBuild = nullptr;
  bool createdInBuild = false;
  Engine::SceneRegistry::Register({"Build", [&](Engine::Scene&) {
                                     inBuild = Service::Instance();
                                     // Recorded inside the build function, because a check after
                                     // the load could not tell whether OnCreate had run at once or
                                     // later.
                                     createdInBuild = inBuild && inBuild->created;
                                   },
                                   nullptr});
  app.LoadScene("Build");
  ASSERT_TRUE(inBuild);
  EXPECT_TRUE(createdInBuild);
  EXPECT_EQ(Service::Instance(), inBuild);
}

TEST_F(SingletonTest, OnePlacedUnderAnotherNodeStaysThereAndIsNotPersistent) {
  Engine::Node* holder = Engine::Node::Create("Holder");
  // Instance() finds this existing component instead of creating one, and does not move it under
  // the persistent root.
  auto* placed = Engine::Node::Create("Placed", holder)->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), placed);
  EXPECT_EQ(placed->GetNode()->Parent(), holder);
  Engine::SceneRegistry::Register({"Next", [](Engine::Scene&) {}, nullptr});
  app.LoadScene("Next");
  EXPECT_FALSE(Service::IsAlive());
}

TEST_F(SingletonTest, AfterItsDestructionNoSecondInstanceIsMade) {
  Service* service = Service::Instance();
  // Destroys the node at once, so the checks below need no frame in between.
  Engine::DestroyImmediate(service->GetNode());
  EXPECT_FALSE(Service::IsAlive());
  EXPECT_EQ(Service::Instance(), nullptr);
}

}  // namespace
}  // namespace Common::Utils
