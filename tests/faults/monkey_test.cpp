// The monkey finds what it is there to find: an error logged, a frame slower than a second of
// real time, a scene with nothing to tap for a minute; and on sound scenes it finds nothing,
// plays through the real input path and reaches every registered scene.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/monkey.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/host/app_host.h"
#include "engine/input/pointer_handlers.h"
#include "engine/testing/scoped_data_folder.h"
#include "engine/ui/image.h"
#include "scene/content/scene_content.h"

namespace {

using namespace Pebblix::Scene::Content;

class Clicker : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  static inline int clicks = 0;
  void OnPointerClick(Engine::PointerEventData&) override { ++clicks; }
};

// Does `fault` once, `after` seconds into its scene.
class FaultAfter : public Engine::Component {
 public:
  float after = 2;
  std::function<void()> fault;

 protected:
  void Update() override {
    if (fault && Engine::Time::TimeSinceLevelLoad() >= after) std::exchange(fault, nullptr)();
  }
};

void BuildButtons(std::function<void()> fault) {
  MakeCamera(Engine::Color::White());
  Engine::Node* canvas = MakeCanvas("Canvas");
  for (int i = 0; i < 3; ++i) {
    Engine::Image* button = MakeRect(canvas, "Button" + std::to_string(i), {-400.0f + 400 * i, 0}, {250, 250},
                                     Engine::Color::FromHex(0x3080F0));
    button->GetNode()->AddComponent<Clicker>();
  }
  if (fault) canvas->AddComponent<FaultAfter>()->fault = std::move(fault);
}

void BuildNothingToTap() {
  MakeCamera(Engine::Color::White());
  MakeRect(MakeCanvas("Canvas"), "Picture", {0, 0}, {600, 400}, Engine::Color::Black())->raycastTarget = false;
}

struct Case {
  const char* name;
  // The first scene; the rule on scenes with nothing to tap holds for the launch scene.
  const char* first;
  std::function<void()> buildFirst;
  float seconds;
  const char* finding;  // a fragment of the expected finding; "" for none
};

// Set by a case: the tour's second scene takes longer to build than a frame may take.
bool slowSecondScene = false;
int slowBuilds = 0;

const Case cases[] = {
    {"sound scenes", "Buttons", [] { BuildButtons(nullptr); }, 30, ""},
    // Building a scene may take longer than a frame may (a large scene in a sanitized build).
    {"a slow scene build", "Buttons",
     [] {
       slowSecondScene = true;
       BuildButtons(nullptr);
     },
     30, ""},
    {"an error logged", "Buttons", [] { BuildButtons([] { Engine::Log::Error("the cat fell off"); }); }, 30,
     "an error was logged: the cat fell off"},
    {"a slow frame", "Buttons",
     [] { BuildButtons([] { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }); }, 30,
     "a frame took"},
    {"nothing to tap", "LaunchScene", BuildNothingToTap, 90, "nothing to tap for 60 s"},
};

TEST(MonkeyTest, FindsEachKindOfFaultAndNothingOnSoundScenes) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SceneRegistry::Clear();
    Engine::SceneRegistry::Register({c.first, [&c](Engine::Scene&) { c.buildFirst(); }, nullptr});
    Engine::SceneRegistry::Register({"MoreButtons",
                                     [](Engine::Scene&) {
                                       if (slowSecondScene) {
                                         ++slowBuilds;
                                         std::this_thread::sleep_for(std::chrono::milliseconds(1100));
                                       }
                                       BuildButtons(nullptr);
                                     },
                                     nullptr});
    slowSecondScene = false;
    Clicker::clicks = 0;
    Engine::Log::ResetCounts();

    Engine::AppHost::Options options;
    options.width = 320;
    options.height = 180;
    options.seconds = c.seconds;
    options.seed = 3;
    Engine::Testing::ScopedDataFolder data;
    Engine::AppHost host(options);
    Pebblix::MonkeyHooks hooks = Pebblix::AppMonkeyHooks(host);
    hooks.languages = nullptr;  // no localization resource in this app
    hooks.setLanguage = nullptr;
    Pebblix::Monkey monkey(host, hooks, {.seed = 3, .seconds = c.seconds});
    int code = monkey.Finish(host.Run(c.first));
    nlohmann::json report;
    monkey.AddToReport(report);

    if (*c.finding == '\0') {
      EXPECT_EQ(code, 0) << monkey.Finding();
      if (std::string(c.name) == "a slow scene build") {
        EXPECT_GT(slowBuilds, 0) << "the tour never reached the slow scene";
      }
      EXPECT_EQ(monkey.Visited(), (std::vector<std::string>{c.first, "MoreButtons"}));
      EXPECT_GT(Clicker::clicks, 10) << "taps did not reach the buttons through the event system";
      EXPECT_GT(monkey.Actions(), 30);
      EXPECT_TRUE(report["monkey"]["unvisited"].empty());
    } else {
      EXPECT_EQ(code, Pebblix::Monkey::kFindingExitCode);
      EXPECT_NE(monkey.Finding().find(c.finding), std::string::npos) << monkey.Finding();
    }
    EXPECT_EQ(report["actions"], monkey.Actions());
    EXPECT_EQ(report["monkey"]["finding"], monkey.Finding());
  }
  Engine::SceneRegistry::Clear();
}

}  // namespace
