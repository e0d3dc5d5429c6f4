// The run report says how much was drawn: a still scene adds no drawn frames however long it
// runs, a moving one draws while it moves, and the draw cost comes with its unit.
#include <gtest/gtest.h>

#include "app/run_report.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/host/app_host.h"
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

}  // namespace
