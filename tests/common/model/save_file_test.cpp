/*
 * Checks how game progress is turned into JSON, stored in state.bin and read back, and how
 * observers and object ids behave. Some save tests call ToJson and FromJson directly on text in
 * memory. Others start a test app through FreshManager, so that a new ModelManager loads whatever
 * WriteRaw or an earlier Save left in the temporary data folder. A value that must survive a
 * restart is therefore checked after a further FreshManager call, on objects fetched anew. The
 * observer and id tests at the end need neither folder nor app.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/model/model_manager.h"
#include "common/model/save_copies.h"
#include "common/utils/io_system.h"
#include "engine/core/log.h"
#include "engine/platform/core/data_folder.h"
#include "engine/testing/test_app.h"
#include "engine/testing/temp_folder.h"

namespace Common::Model {
namespace {
using Utils::IOSystem;

class SaveFileTest : public ::testing::Test {
 protected:
  // Must be in place before FreshManager runs, because the manager it creates looks for state.bin
  // in the data folder.
  void SetUp() override { Engine::DataFolder::SetOverride(folder.Path()); }
  void TearDown() override { Engine::DataFolder::ClearOverride(); }
  std::string StatePath() const { return (folder.Path() / "state.bin").string(); }
  void WriteRaw(const std::string& name, const IOSystem::Bytes& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the next app sees the
    // whole file. Binary mode keeps the bytes exactly as given.
    std::ofstream(folder.Path() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static IOSystem::Bytes Bytes(const std::string& s) { return IOSystem::Bytes(s.begin(), s.end()); }
  // A fresh app: a new ModelManager that reads the file again.
  ModelManager* FreshManager() {
    // make_unique alone would build the new app while the old one still exists, so the old one
    // goes first. Callers fetch the manager and its games again afterwards.
    app.reset();
    app = std::make_unique<Engine::Testing::TestApp>();
    return ModelManager::Instance();
  }
  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

TEST_F(SaveFileTest, AFreshModelSerialisesItsFourAlwaysWrittenMembersInOrder) {
  AppModel model;
  // Asking for an unknown name adds a game with default values, which is all this test needs to
  // serialise.
  model.GetMinigame("SpotTheDifferenceScene");
  std::string json = model.ToJson();
  std::size_t a = json.find("\"HasProgress\": false"), b = json.find("\"Level\": 1"),
              c = json.find("\"VariationIndex\": 0"), d = json.find("\"Step\": 0");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
  // Members that were never set are left out of the text altogether, not written as null.
  EXPECT_EQ(json.find("Location"), std::string::npos);
  EXPECT_EQ(json.find("NextState"), std::string::npos);
  EXPECT_EQ(json.find("Id"), std::string::npos);
}

TEST_F(SaveFileTest, EveryFieldRoundTrips) {
  AppModel model;
  auto m = model.GetMinigame("G");
  m->HasProgress = true;
  m->Location = "africa";
  m->Level = 4;
  m->VariationIndex = 2;
  m->Variations = std::vector<int>{3, 1, 2};
  m->ProgressValues = std::vector<float>{0.1f, 0.5f};
  m->Numbers = std::set<int>{5, 1};
  m->Step = 7;
  m->Characters = std::vector<std::string>{"cat", "dog"};
  // The negative entry shows that colours are carried as signed integers.
  m->Colors = std::vector<int>{0xff0000, -1};
  // The keys must come back as integers, the negative one included, or the maps compared below
  // would differ.
  m->Dictionary = std::map<int, std::string>{{3, "three"}, {-2, "minus"}};
  m->Positions = std::map<std::string, std::array<float, 4>>{{"sofa", {1.5f, -2.25f, 0, 1}}};
  // Set to true so that the false expected after loading proves it was not carried over; false is
  // also its default.
  m->NextState = true;
  std::string error;
  auto back = AppModel::FromJson(model.ToJson(), error);
  ASSERT_TRUE(back) << error;
  auto r = back->GetMinigame("G");
  EXPECT_TRUE(r->HasProgress);
  EXPECT_EQ(r->Location, m->Location);
  EXPECT_EQ(r->Level, 4);
  EXPECT_EQ(r->VariationIndex, 2);
  EXPECT_EQ(r->Variations, m->Variations);
  EXPECT_EQ(r->ProgressValues, m->ProgressValues);
  EXPECT_EQ(r->Numbers, m->Numbers);
  EXPECT_EQ(r->Step, 7);
  EXPECT_EQ(r->Characters, m->Characters);
  EXPECT_EQ(r->Colors, m->Colors);
  EXPECT_EQ(r->Dictionary, m->Dictionary);
  EXPECT_EQ(r->Positions, m->Positions);
  EXPECT_FALSE(r->NextState);
  // 0.1f widened to double is 0.10000000149..., so the comma right after 0.1 shows that no such
  // tail was written.
  EXPECT_NE(model.ToJson().find("0.1,"), std::string::npos) << "floats keep their short form";
}

TEST_F(SaveFileTest, AModelWithOnlyALevelLoadsWithDefaults) {
  std::string error;
  auto model = AppModel::FromJson(R"({"Minigames":{"G":{"Level":3}}})", error);
  ASSERT_TRUE(model);
  auto m = model->GetMinigame("G");
  EXPECT_FALSE(m->HasProgress);
  EXPECT_EQ(m->Level, 3);
  // Absent containers load as unset, which is not the same as empty: a written [] gives a set with
  // no entries.
  EXPECT_FALSE(m->Variations);
  EXPECT_FALSE(m->Numbers);
  EXPECT_FALSE(m->Positions);
}

TEST_F(SaveFileTest, TheThreeByteFormsLoadToTheSameModel) {
  // All three values differ from the defaults false, 1 and 0, so a form that failed to load could
  // not pass.
  const std::string json = R"({"Minigames":{"G":{"HasProgress":true,"Level":2,"Step":5}}})";
  IOSystem::Bytes plain = Bytes(json);
  const IOSystem::Bytes forms[] = {plain, IOSystem::ReverseBytesArray(plain, false),
                                   IOSystem::ReverseBytesArray(plain, true)};
  for (const auto& bytes : forms) {
    WriteRaw("state.bin", bytes);
    ModelManager* manager = FreshManager();
    auto m = manager->AppModel.GetMinigame("G");
    EXPECT_TRUE(m->HasProgress);
    EXPECT_EQ(m->Level, 2);
    EXPECT_EQ(m->Step, 5);
  }
}

TEST_F(SaveFileTest, SavedFilesAreScrambledAsciiWithQuestionMarks) {
  ModelManager* manager = FreshManager();
  manager->AppModel.GetMinigame("G")->Location = "Zürich 北京";
  ASSERT_TRUE(manager->Save());
  std::string raw;
  Engine::ReadWholeFile(StatePath(), raw);
  // Guards the read of raw[0] below; that first byte alone decides whether the file counts as
  // scrambled.
  ASSERT_FALSE(raw.empty());
  EXPECT_TRUE(IOSystem::IsEncrypted(static_cast<std::uint8_t>(raw[0])));
  manager = FreshManager();
  // Each character outside ASCII becomes one question mark, not each UTF-8 byte: the umlaut takes
  // two bytes and the two Chinese characters three each, yet three marks come back, not eight.
  EXPECT_EQ(manager->AppModel.GetMinigame("G")->Location, "Z?rich ??");
}

TEST_F(SaveFileTest, BadFilesGiveAnEmptyModelAndAreKeptBesideTheSaveFile) {
  struct Case {
    const char* name;
    std::string content;
    bool keptAsBad;
  };
  const std::string good = R"({"Minigames":{"G":{"Level":6}}})";
  // "null" and "[1,2]" are valid JSON but not an object, and count as damaged like real garbage.
  // An empty file holds nothing to keep, so it gets no copy.
  const Case cases[] = {
      {"empty", "", false},
      {"null", "null", true},
      {"truncated scrambled", [&] {
         // Cuts a properly scrambled save in half, as a partly written file would look.
         auto s = IOSystem::ReverseBytesArray(Bytes(good), true);
         return std::string(s.begin(), s.begin() + s.size() / 2);
       }(), true},
      {"garbage", "\x01\x02not json", true},
      {"not an object", "[1,2]", true},
  };
  for (const Case& c : cases) {
    // Copies pile up in the folder, so those of the previous case are removed to make the count
    // below belong to this case.
    for (const auto& copy : StampedCopies(StatePath(), ModelManager::kDamagedTag)) std::filesystem::remove(copy);
    WriteRaw("state.bin", Bytes(c.content));
    // Has to exist before the manager does, since the warnings come while the file is being
    // loaded.
    Engine::LogCapture log;
    ModelManager* manager = FreshManager();
    EXPECT_TRUE(manager->AppModel.Minigames.empty()) << c.name;
    auto copies = StampedCopies(StatePath(), ModelManager::kDamagedTag);
    EXPECT_EQ(copies.size(), c.keptAsBad ? 1u : 0u) << c.name;
    if (!copies.empty()) {
      std::string kept;
      Engine::ReadWholeFile(copies[0], kept);
      EXPECT_EQ(kept, c.content) << c.name;
    }
    // Holds for the empty file too: it leaves no copy but still causes a warning.
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u) << c.name << ": nobody is told";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << c.name;
  }
}

TEST_F(SaveFileTest, WrongTypesAndOutOfRangeNumbersAreDroppedNotFatal) {
  std::string error;
  // Each member fails in its own way. Level is text and keeps 1, Step exceeds the 32-bit maximum
  // 2147483647 and keeps 0, Numbers loses just "a", and Dictionary is unset because "k" is no
  // integer key. Game H is not an object and is left out.
  auto model = AppModel::FromJson(
      R"({"Minigames":{"G":{"Level":"x","Step":99999999999,"Numbers":[1,"a"],"Dictionary":{"k":"v"},"HasProgress":true},"H":5}})",
      error);
  ASSERT_TRUE(model) << error;
  auto m = model->GetMinigame("G");
  EXPECT_TRUE(m->HasProgress);
  EXPECT_EQ(m->Level, 1);
  EXPECT_EQ(m->Step, 0);
  EXPECT_EQ(m->Numbers, (std::set<int>{1}));
  EXPECT_FALSE(m->Dictionary);
  // GetMinigame would add the missing game, so presence has to be asked with HasMinigame.
  EXPECT_FALSE(model->HasMinigame("H"));
}

TEST_F(SaveFileTest, ABadEntryOfTheFoundItemsDropsOnlyItself) {
  struct Case {
    const char* numbers;
    // No value means the member itself is unset, as for the text "1,2"; an empty set means the
    // list was read and had no usable entries.
    std::optional<std::set<int>> kept;
  };
  // The second row sits on the limits of a 32-bit int: -2147483649 is one too low and goes, while
  // both extremes stay. Fractions, null and nested values are dropped, not converted, so 1.5 does
  // not become 1.
  const Case cases[] = {
      {"[1, 99999999999, 3]", std::set<int>{1, 3}},
      {"[-2147483649, 2147483647, -2147483648]", std::set<int>{2147483647, -2147483648}},
      {"[1.5, 2, null, [4], {}]", std::set<int>{2}},
      {"[18446744073709551615, 0]", std::set<int>{0}},
      {"[]", std::set<int>{}},
      {"\"1,2\"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    bool repaired = false;
    // The three closing braces end the game, the list of games and the root object. Level stands
    // beside Numbers to show that a bad entry does not harm its neighbours.
    auto model = AppModel::FromJson(std::string(R"({"Minigames":{"G":{"Level":2,"Numbers":)") + c.numbers + "}}}",
                                    error, &repaired);
    ASSERT_TRUE(model) << c.numbers << ": " << error;
    EXPECT_EQ(model->GetMinigame("G")->Numbers, c.kept) << c.numbers;
    EXPECT_EQ(model->GetMinigame("G")->Level, 2) << c.numbers;
    // The flag is raised whenever something was dropped, one entry or the whole member. The empty
    // list is valid and leaves it false.
    EXPECT_EQ(repaired, std::string(c.numbers) != "[]") << c.numbers;
  }
}

TEST_F(SaveFileTest, AnInterruptedSaveLeavesTheOldFileReadable) {
  ModelManager* manager = FreshManager();
  manager->AppModel.GetMinigame("G")->Level = 3;
  ASSERT_TRUE(manager->Save());
  // A crash between writing the temporary file and renaming it leaves only a stray temporary.
  WriteRaw("state.bin.tmp", Bytes("{\"Minigames\":{\"G\":{\"Lev"));
  manager = FreshManager();
  EXPECT_EQ(manager->AppModel.GetMinigame("G")->Level, 3);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "state.bin.tmp")) << "the stray temporary stays for ever";
  // A second save must work after the cleanup, as it goes through the same temporary name.
  manager->AppModel.GetMinigame("G")->Level = 4;
  ASSERT_TRUE(manager->Save());
  manager = FreshManager();
  EXPECT_EQ(manager->AppModel.GetMinigame("G")->Level, 4);
}

TEST_F(SaveFileTest, PauseAndQuitSaveButNextStateStaysInMemory) {
  ModelManager* manager = FreshManager();
  auto m = manager->AppModel.GetMinigame("G");
  m->Step = 2;
  m->NextState = true;
  // The test never calls Save, so the file checked next must come from pausing.
  app->GetRuntime().SetPaused(true);
  EXPECT_TRUE(std::filesystem::exists(StatePath()));
  // Saving leaves the flag out of the file but must not clear it in the running model.
  EXPECT_TRUE(ModelManager::Instance()->AppModel.GetMinigame("G")->NextState);
  manager = FreshManager();
  EXPECT_EQ(manager->AppModel.GetMinigame("G")->Step, 2);
  EXPECT_FALSE(manager->AppModel.GetMinigame("G")->NextState);
}

TEST_F(SaveFileTest, ANeverPlayedGameIsAddedByGetMinigameAndSaved) {
  ModelManager* manager = FreshManager();
  manager->AppModel.GetMinigame("NewScene");
  ASSERT_TRUE(manager->Save());
  manager = FreshManager();
  // Loading brought the game back; HasMinigame does not add it, unlike GetMinigame.
  EXPECT_TRUE(manager->AppModel.HasMinigame("NewScene"));
}

// Notes its name in a shared log when notified and can change the observer list in the middle of
// the pass. The log belongs to the test and must be set before the first notification.
struct RecordingObserver : Domain::Observer::IObserver {
  std::vector<std::string>* log;
  std::string name;
  Domain::Observer::IObserver* toAdd = nullptr;
  bool removeSelf = false;
  void OnObjectChanged(Domain::Observer::Observable& o) override {
    log->push_back(name);
    // exchange empties toAdd, so a later notification does not add the same observer again.
    if (toAdd) o.AddObserver(std::exchange(toAdd, nullptr));
    if (removeSelf) o.RemoveObserver(this);
  }
};

TEST(ObservableTest, AdditionsJoinThePassAndRemovalsWaitForItsEnd) {
  std::vector<std::string> log;
  MinigameModel model;
  RecordingObserver late{};
  late.log = &log;
  late.name = "late";
  RecordingObserver first{};
  first.log = &log;
  first.name = "first";
  first.toAdd = &late;
  first.removeSelf = true;
  model.AddObserver(&first);
  // Registering twice has no effect: "first" appears once in the log, and one removal is enough to
  // get rid of it.
  model.AddObserver(&first);
  model.CommitAndNotify();
  // "late" was added while "first" was being notified and is still reached in the same pass.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
  EXPECT_FALSE(model.HasObserver(&first));
  EXPECT_TRUE(model.HasObserver(&late));
  EXPECT_TRUE(model.Commited());
}

TEST(DomainObjectTest, IdsAreLowerCaseGuids) {
  std::string id = Domain::DomainObject::NewGuid();
  ASSERT_EQ(id.size(), 36u);
  // A GUID is 32 hex digits in groups of 8, 4, 4, 4 and 12, which puts the hyphens at 8, 13, 18
  // and 23 and makes 36 characters.
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(id[i], '-');
    } else {
      // isxdigit accepts A to F as well, hence the second test. The casts are needed because
      // passing a negative char to these functions is undefined.
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) && !std::isupper(static_cast<unsigned char>(id[i])));
    }
  }
  EXPECT_NE(id, Domain::DomainObject::NewGuid());
}

}  // namespace
}  // namespace Common::Model
