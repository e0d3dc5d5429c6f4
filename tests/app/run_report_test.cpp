// The run report: it says how much was drawn (a still scene adds no drawn frames however long it
// runs, a moving one draws while it moves, the draw cost comes with its unit), and a report that
// cannot be written is an error with the system's reason.
#include "app/run_report.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/host/app_host.h"
#include "engine/testing/scoped_data_folder.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/image.h"
#include "scene/content/scene_content.h"

namespace {

using namespace Pebblix::Scene::Content;

// Slides its node for the first second of the scene, then rests.
class Slide : public Engine::Component {
 protected:
  void Update() override {
    float t = std::min(1.0f, Engine::Time::TimeSinceLevelLoad());
    GetNode()->Transform().SetAnchoredPosition({-400 + 800 * t, 0});
  }
};

void BuildPicture(bool moving) {
  MakeCamera(Engine::Color::White());
  Engine::Node* canvas = MakeCanvas("Canvas");
  MakeRect(canvas, "Back", {0, 0}, {1600, 900}, Engine::Color::FromHex(0x3080F0));
  Engine::Image* box = MakeRect(canvas, "Box", {-400, 0}, {200, 200}, Engine::Color::Black());
  if (moving) box->GetNode()->AddComponent<Slide>();
}

nlohmann::json RunFor(const char* scene, float seconds) {
  Engine::AppHost::Options options;
  options.width = 320;
  options.height = 180;
  options.seconds = seconds;
  Engine::Testing::ScopedDataFolder data;
  Engine::AppHost host(options);
  nlohmann::json report;
  host.AddShutdownStep([&report](Engine::AppHost& h) { report = Pebblix::MakeRunReport(h); });
  EXPECT_EQ(host.Run(scene), 0);
  return report;
}

TEST(RunReportTest, CountsTheFramesThatDrewAndTheirCost) {
  Engine::SceneRegistry::Clear();
  Engine::SceneRegistry::Register({"Still", [](Engine::Scene&) { BuildPicture(false); }, nullptr});
  Engine::SceneRegistry::Register({"Moving", [](Engine::Scene&) { BuildPicture(true); }, nullptr});

  nlohmann::json shortStill = RunFor("Still", 1);
  nlohmann::json longStill = RunFor("Still", 3);
  EXPECT_EQ(longStill["frames"], 180);
  EXPECT_GE(shortStill["frames_drawn"].get<int>(), 1);
  EXPECT_EQ(longStill["frames_drawn"], shortStill["frames_drawn"]) << "a still scene drew again";

  nlohmann::json moving = RunFor("Moving", 3);
  int drawn = moving["frames_drawn"].get<int>();
  EXPECT_GE(drawn, 55) << "the slide lasts 60 frames";
  EXPECT_LE(drawn, 70) << "drawing went on after the slide";

  // Headless, the clock runs as fast as it can: there is no idle CPU to speak of.
  EXPECT_TRUE(moving["idle_cpu_pct"].is_null());
  ASSERT_TRUE(moving["draw_copy_ratio"].is_object());
  EXPECT_GT(moving["draw_copy_ratio"]["copy_ms"].get<double>(), 0);
  EXPECT_GE(moving["draw_copy_ratio"]["p99"].get<double>(), moving["draw_copy_ratio"]["median"].get<double>());
  Engine::SceneRegistry::Clear();
}

// A run started in one scene holds the frames of the scenes before the one it ends in: each
// scene's own frames are reported apart, so one scene's cost is not set by another's.
TEST(RunReportTest, EachScenesDrawingIsReportedByItself) {
  Engine::SceneRegistry::Clear();
  Engine::SceneRegistry::Register({"Still", [](Engine::Scene&) { BuildPicture(false); }, nullptr});
  Engine::SceneRegistry::Register({"Moving", [](Engine::Scene&) { BuildPicture(true); }, nullptr});
  Engine::AppHost::Options options;
  options.width = 320;
  options.height = 180;
  options.seconds = 2;
  Engine::Testing::ScopedDataFolder data;
  Engine::AppHost host(options);
  int frame = 0;
  host.AddServiceStep([&frame](Engine::AppHost& h) {
    if (++frame == 30) h.GetRuntime().Scenes().LoadScene("Moving");
  });
  nlohmann::json report;
  host.AddShutdownStep([&report](Engine::AppHost& h) { report = Pebblix::MakeRunReport(h); });
  ASSERT_EQ(host.Run("Still"), 0);

  const nlohmann::json& byScene = report["draw_copy_ratio_by_scene"];
  ASSERT_TRUE(byScene.is_object());
  ASSERT_TRUE(byScene.contains("Still") && byScene.contains("Moving")) << byScene.dump();
  const int still = byScene["Still"]["frames"].get<int>();
  const int moving = byScene["Moving"]["frames"].get<int>();
  EXPECT_NEAR(still, 30, 1);
  EXPECT_EQ(still + moving, report["frames"].get<int>());
  EXPECT_GT(byScene["Moving"]["median"].get<double>(), 0) << "the slide draws every frame";
  Engine::SceneRegistry::Clear();
}

}  // namespace

namespace Pebblix {
namespace {

TEST(RunReportTest, AReportThatCannotBeWrittenIsAnErrorWithTheReason) {
  Engine::Testing::TempFolder folder;
  std::ofstream(folder.Path() / "a-file") << "x";
  const nlohmann::json report = {{"frames", 3}};
  struct Case {
    std::filesystem::path file;
    const char* reason;
  };
  const Case cases[] = {
      {"/dev/full", "No space left on device"},
      {folder.Path() / "a-file" / "report.json", "Not a directory"},
  };
  for (const Case& c : cases) {
    Engine::LogCapture log;
    EXPECT_FALSE(WriteRunReport(c.file, report)) << c.file;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.reason)) << c.file;
  }
  std::filesystem::path good = folder.Path() / "out" / "report.json";
  ASSERT_TRUE(WriteRunReport(good, report));
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(good)), report);
}

}  // namespace
}  // namespace Pebblix
