/*
 * The test runs a small host for a quarter of a second and records the pause, resume and quit
 * calls that a component in its scene receives. The scene factory creates the recorder, the host
 * delivers the events, and the collected list is compared once the run has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/host/app_host.h"
#include "engine/testing/scoped_data_folder.h"

namespace Engine {
namespace {

// The recorder is created inside the scene factory, out of the test's reach, so it reports through
// this shared list; each case clears it first.
std::vector<std::string> heard;

class LifecycleRecorder : public Component {
 protected:
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { heard.push_back("quit"); }
};

// Services that plan work for the background (reminders, the save) rely on hearing a pause before
// the app ends, as a phone always sends one.
TEST(AppHostLifecycleTest, QuittingSendsOnePauseFirst) {
  struct Case {
    const char* name;
    bool pauseDuringRun;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"quit from the foreground", false, {"pause", "quit"}},
      {"quit while in the background", true, {"pause", "quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    SceneRegistry::Clear();
    SceneRegistry::Register({"Recorder", [](Scene&) {
                               Node::Create("Recorder")->AddComponent<LifecycleRecorder>();
                             }, nullptr});
    AppHost::Options options;
    options.width = 64;
    options.height = 36;
    options.seconds = 0.25f;
    Testing::ScopedDataFolder data;
    AppHost host(options);
    int frames = 0;
    if (c.pauseDuringRun) {
      host.AddDriver([&frames](AppHost& h) {
        // The equality makes the pause happen once, in the fifth frame. The host then quits while
        // still paused, and must send neither a second pause nor a resume.
        if (++frames == 5) h.SetPaused(true);
      });
    }
    ASSERT_EQ(host.Run("Recorder"), 0);
    EXPECT_EQ(heard, c.expected);
  }
  SceneRegistry::Clear();
}

}  // namespace
}  // namespace Engine
