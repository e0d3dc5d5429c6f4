/*
 * Checks two loaders that map names to asset paths: one hands out loaded assets, the other creates
 * and deletes nodes from templates. The asset tests register their own asset type with a counting
 * load function and write its source to a temporary root, which makes each real load visible. The
 * node tests register one template under a pooled and a plain name, then follow instances through
 * creation, deletion and clearing. Weak references and the pool registry show what is left after a
 * frame has run.
 */
#include "common/resources/resource_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/resources/resource_loader_pooled.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/pool/object_pool.h"
#include "engine/pool/pool_registry.h"
#include "engine/testing/test_app.h"

namespace Common {
namespace {

// A kind of asset of its own, so the test controls how often the catalog loads it.
struct Note {
  std::string text;
};
// A namespace-level counter, because the load function registered with the catalog captures
// nothing and outlives a single test. SetUp sets it back to 0 so that each test counts its own
// loads.
int noteLoads = 0;

class ResourceLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("pebblix-resource-loader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Notes");
    std::ofstream(folder / "Notes" / "hello.note") << "hello";
    // The catalog is one shared instance, so its root is remembered here and put back in TearDown
    // before the folder is removed.
    previousRoot = Engine::AssetCatalog::Instance().Root();
    Engine::AssetCatalog::Instance().SetRoot(folder);
    noteLoads = 0;
    Engine::AssetCatalog::Instance().RegisterLoader<Note>(
        {".note"}, [](const std::string&, const std::filesystem::path&, const Engine::AssetCatalog::Bytes& bytes) {
          ++noteLoads;
          return std::make_shared<Note>(Note{std::string(bytes.begin(), bytes.end())});
        });
  }
  void TearDown() override {
    Engine::AssetCatalog::Instance().SetRoot(previousRoot);
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::filesystem::path previousRoot;
};

TEST_F(ResourceLoaderTest, LoadsOnceOnFirstRequestAndKeepsAFailedLoad) {
  ResourceLoader<Note> notes;
  ASSERT_TRUE(notes.Add({{"hello", "Notes/hello"}, {"gone", "Notes/gone"}}));
  // Registering names loads nothing; the first request does.
  EXPECT_EQ(noteLoads, 0);

  auto first = notes.GetObjectByName("hello");
  auto second = notes["hello"];
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "hello");
  EXPECT_EQ(first, second);
  // The catalog keeps its own cache; the loader must not depend on it to load once.
  Engine::AssetCatalog::Instance().ClearCache();
  notes.GetObjectByName("hello");
  EXPECT_EQ(noteLoads, 1);

  // A path that loads nothing gives nullptr, and stays nullptr even once the file appears.
  EXPECT_FALSE(notes.GetObjectByName("gone"));
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next request. The count staying at 1 shows that the failed result was remembered and the path
  // not tried again.
  std::ofstream(folder / "Notes" / "gone.note") << "late";
  EXPECT_FALSE(notes.GetObjectByName("gone"));
  EXPECT_EQ(noteLoads, 1);
}

TEST_F(ResourceLoaderTest, RejectsADuplicateNameAndWarnsForAnUnknownOne) {
  Engine::LogCapture log;
  ResourceLoader<Note> notes;
  EXPECT_TRUE(notes.Add("hello", "Notes/hello"));
  // A refused duplicate leaves the first registration in place, which PathOf confirms below.
  EXPECT_FALSE(notes.Add("hello", "Notes/other"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ResourceLoader already has string key hello"));
  EXPECT_EQ(notes.PathOf("hello"), "Notes/hello");

  // A duplicate inside a map is refused on its own; the pairs after it still register.
  EXPECT_FALSE(notes.Add({{"a", "Notes/a"}, {"hello", "Notes/x"}, {"b", "Notes/b"}}));
  EXPECT_TRUE(notes.Contains("b"));
  // The three are hello from the first call plus a and b from the map; the map's own hello was
  // refused, and that alone made the whole call return false.
  EXPECT_EQ(notes.Count(), 3u);

  EXPECT_FALSE(notes.GetObjectByName("missing"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ResourceLoader does not have string key missing"));

  notes.Clear();
  EXPECT_FALSE(notes.Contains("hello"));
  // After Clear the name is free again, so a different path can be registered under it.
  EXPECT_TRUE(notes.Add("hello", "Notes/other"));
}

// An empty component whose presence on a created node proves that the template's build function
// ran.
class Marker : public Engine::Component {};

class ResourceLoaderPooledTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::AssetCatalog::Instance().RegisterTemplate("Prefabs/test/food", [](Engine::Node& root) {
      root.AddComponent<Marker>();
    });
    loader = std::make_unique<ResourceLoaderPooled>("Foods");
    loader->Add("pooled", "Prefabs/test/food", true);
    loader->Add("plain", "Prefabs/test/food", false);
    // This path has no template registered, so adding the name succeeds and the failure shows up
    // at creation.
    loader->Add("broken", "Prefabs/test/none", true);
  }
  // Members are destroyed in reverse order, so the loader goes before the app whose nodes it
  // manages.
  Engine::Testing::TestApp app;
  std::unique_ptr<ResourceLoaderPooled> loader;
};

TEST_F(ResourceLoaderPooledTest, PooledNamesReuseInstancesAndPlainOnesAreDestroyed) {
  ASSERT_EQ(Engine::PoolRegistry::Get("Foods"), loader->Pool());
  // Registering a name as pooled prepares nothing in the pool; that is left to the first Create.
  EXPECT_FALSE(loader->Pool()->IsPrepared(loader->GetObjectByName("pooled").get()));

  Engine::Node* pooled = loader->Create("pooled", {10, 20}, 90);
  ASSERT_TRUE(pooled);
  EXPECT_EQ(pooled->Transform().Position(), Engine::Vec2(10, 20));
  EXPECT_FLOAT_EQ(pooled->Transform().Rotation(), 90);
  EXPECT_EQ(loader->Pool()->IdleCount(loader->GetObjectByName("pooled").get()), 0);  // none made ahead
  loader->Delete(pooled);
  EXPECT_FALSE(pooled->ActiveSelf());
  // The same pointer comes back because Delete only switched the node off and returned it to the
  // pool. A caller must therefore not go on using a pooled node after deleting it.
  EXPECT_EQ(loader->Create("pooled", {0, 0}, 0), pooled);

  // Held through a Ref rather than a raw pointer, because a Ref reads as null once its node is
  // destroyed and can still be asked afterwards.
  Engine::Ref<Engine::Node> plain = loader->Create("plain", {5, 5}, 0);
  ASSERT_TRUE(plain.Get());
  EXPECT_FALSE(loader->Pool()->Owns(plain.Get()));
  EXPECT_TRUE(plain->GetComponent<Marker>());
  loader->Delete(plain.Get(), -3);  // negative: at once, i.e. at the end of this frame
  app.RunFrame();
  EXPECT_FALSE(plain.Get());
}

TEST_F(ResourceLoaderPooledTest, DelayedDeleteOfBothKinds) {
  Engine::Node* pooled = loader->Create("pooled", {}, 0);
  Engine::Ref<Engine::Node> plain = loader->Create("plain", {}, 0);
  loader->Delete(pooled, 0.5f);
  loader->Delete(plain.Get(), 0.5f);
  // At 0.3 s the 0.5 s delay is still running, and after the second 0.3 s, at 0.6 s, it has
  // passed. The pooled node is then inactive but still exists, while the plain one is gone.
  app.RunSeconds(0.3f);
  EXPECT_TRUE(pooled->ActiveSelf());
  EXPECT_TRUE(plain.Get());
  app.RunSeconds(0.3f);
  EXPECT_FALSE(pooled->ActiveSelf());
  EXPECT_FALSE(plain.Get());
}

TEST_F(ResourceLoaderPooledTest, UnknownNamesAndMissingTemplatesMakeNothing) {
  Engine::LogCapture log;
  EXPECT_FALSE(loader->Create("nobody", {}, 0));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ResourceLoader does not have string key nobody"));
  EXPECT_FALSE(loader->Create("broken", {}, 0));
  // Asked twice so that a first failure is also shown to leave nothing behind that a second
  // request could return.
  EXPECT_FALSE(loader->Create("broken", {}, 0));
  loader->Delete(nullptr);
}

TEST_F(ResourceLoaderPooledTest, ClearDestroysThePoolAndTheLoaderStartsOver) {
  Engine::Ref<Engine::Node> pooled = loader->Create("pooled", {}, 0);
  loader->Clear();
  app.RunFrame();
  // Clearing destroys even an instance that was still in use, so node pointers obtained earlier
  // must not be kept across Clear.
  EXPECT_FALSE(pooled.Get());
  EXPECT_FALSE(Engine::PoolRegistry::Get("Foods"));
  EXPECT_FALSE(loader->IsPooled("pooled"));
  EXPECT_FALSE(loader->Contains("plain"));

  // The pool left the registry along with the names, so this Add and Create have to bring up a new
  // one under the same registry name.
  ASSERT_TRUE(loader->Add("pooled", "Prefabs/test/food", true));
  Engine::Node* again = loader->Create("pooled", {}, 0);
  ASSERT_TRUE(again);
  EXPECT_TRUE(loader->Pool()->Owns(again));
  EXPECT_EQ(Engine::PoolRegistry::Get("Foods"), loader->Pool());
}

TEST_F(ResourceLoaderPooledTest, TheLoaderTakesItsPoolWithIt) {
  Engine::Ref<Engine::Node> pooled = loader->Create("pooled", {}, 0);
  // Destroying the loader has the same effect as Clear on nodes still in use and on the registry
  // entry.
  loader.reset();
  app.RunFrame();
  EXPECT_FALSE(pooled.Get());
  EXPECT_FALSE(Engine::PoolRegistry::Get("Foods"));
}

}  // namespace
}  // namespace Common
