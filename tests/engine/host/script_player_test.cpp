// The script player against a running headless host: fingers act together in one frame, a frame
// starts a bounded number of commands, a quit is never held back, and a screenshot or dump that
// cannot be written fails the run and leaves no file.
#include "engine/host/script_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/host/app_host.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_handlers.h"
#include "engine/render/camera.h"
#include "engine/testing/scoped_data_folder.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Engine {
namespace {

// One pointer press as a target received it: the node's name, the pointer id and the host frame.
struct Press {
  std::string target;
  int pointer;
  int frame;
};

// The recorders live in a scene that the host builds, so they share this list with the tests; Play
// empties it before each run.
std::vector<Press>& Presses() {
  static std::vector<Press> presses;
  return presses;
}

// Counts host frames in the current run, so presses and back keys can be tied to the frame in
// which they arrived.
int frame = 0;

class PressRecorder : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData& e) override { Presses().push_back({GetNode()->Name(), e.pointerId, frame}); }
};

// Two targets, the left and the right half of a 1280 × 720 window.
void BuildTwoTargets(Scene&) {
  Node* cameraNode = Node::Create("Main Camera");
  cameraNode->SetTag(Camera::kMainCameraTag);
  cameraNode->AddComponent<Camera>();
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // The targets are 500 wide, centred 320 either side of the middle. In a 1280 wide window that
  // puts their centres at x 320 and 960, the points the scripts touch, with a gap of 140 between
  // them.
  for (auto [name, x] : {std::pair{"Left", -320.0f}, std::pair{"Right", 320.0f}}) {
    Node* node = Node::Create(name, canvas);
    node->Transform().SetAnchoredPosition({x, 0});
    node->Transform().SetSizeDelta({500, 500});
    node->AddComponent<Image>();
    node->AddComponent<PressRecorder>();
  }
}

// What a run leaves behind, copied out before the host and the player are destroyed.
struct Outcome {
  int code = 0;
  float endSeconds = 0;
  bool failed = false;
  std::map<int, int> keysPerFrame;  // frame → back keys started in it
};

// Plays `script` on the two-target scene until it quits (or 20 s of app time).
Outcome Play(const std::string& script, ScriptInputHooks extra = {}) {
  std::string error;
  auto commands = ParseScript(script, error);
  // A script that does not parse is recorded as a failure but does not stop the helper: the player
  // then gets an empty list, and the run lasts until the 20 second limit.
  EXPECT_TRUE(commands) << error;
  SceneRegistry::Clear();
  SceneRegistry::Register({"TwoTargets", BuildTwoTargets, nullptr});
  Presses().clear();
  frame = 0;
  AppHost::Options options;
  options.seconds = 20;
  Testing::ScopedDataFolder data;
  AppHost host(options);
  Outcome run;
  host.AddDriver([](AppHost&) { ++frame; });
  ScriptInputHooks hooks = std::move(extra);
  EventSystem* events = host.Events();
  // The pointer and back-key hooks are set after the extras are taken over, so a caller's own
  // versions of these four are replaced; others, such as the tree dump, are kept.
  hooks.pointerDown = [events](int id, Vec2 p) { events->InjectPointerDown(id, p); };
  hooks.pointerMove = [events](int id, Vec2 p) { events->InjectPointerMove(id, p); };
  hooks.pointerUp = [events](int id, Vec2 p) { events->InjectPointerUp(id, p); };
  // The hook holds a reference to the local result, so it must not be called after this function
  // returns. A frame's first key starts its count from zero.
  hooks.backKey = [&run] { ++run.keysPerFrame[frame]; };
  ScriptPlayer player(host, commands ? std::move(*commands) : std::vector<ScriptCommand>{}, std::move(hooks));
  run.code = host.Run("TwoTargets");
  run.endSeconds = host.AppSeconds();
  run.failed = player.Failed();
  SceneRegistry::Clear();
  return run;
}

TEST(ScriptPlayerTest, TwoFingersDownInOneFrameAreTwoPointers) {
  // Both fingers go down at 0.2 seconds, one on each target, and are lifted before the tap, which
  // has to arrive under the player's own pointer id.
  Play("0.2 down 1 320 360\n0.2 down 2 960 360\n0.4 move 1 330 360\n0.5 up 1\n0.5 up 2\n"
       "0.7 tap 960 360\n1 quit\n");
  ASSERT_EQ(Presses().size(), 3u);
  EXPECT_EQ(Presses()[0].target, "Left");
  EXPECT_EQ(Presses()[0].pointer, 1);
  EXPECT_EQ(Presses()[1].target, "Right");
  EXPECT_EQ(Presses()[1].pointer, 2);
  EXPECT_EQ(Presses()[0].frame, Presses()[1].frame) << "the two fingers went down in different frames";
  // The single pointer of taps still works beside them.
  EXPECT_EQ(Presses()[2].target, "Right");
  EXPECT_EQ(Presses()[2].pointer, ScriptPlayer::kScriptPointerId);
}

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

TEST(ScriptPlayerTest, AFrameStartsABoundedNumberOfCommands) {
  // All 100 keys are due at the same moment, and the quit at 5 seconds leaves frames enough to
  // work off the backlog.
  Outcome run = Play(Repeated("0.1 key back\n", 100) + "5 quit\n");
  int total = 0;
  for (auto [f, keys] : run.keysPerFrame) {
    EXPECT_LE(keys, ScriptPlayer::kCommandsPerFrame) << "frame " << f;
    // The limit for each frame would also hold if surplus commands were dropped, so the total is
    // checked as well.
    total += keys;
  }
  EXPECT_EQ(total, 100) << "commands beyond the budget of a frame were lost";
}

TEST(ScriptPlayerTest, AQuitIsNotHeldBackByEarlierCommands) {
  struct Case {
    const char* name;
    std::string before;
  };
  // Each script asks for work that could go on past 0.5 seconds, the drag alone for 1000. A quit
  // that waited its turn would push the end time over 0.6.
  const Case cases[] = {
      {"a long drag", "0.1 drag 100 100 900 600 1000\n"},
      {"taps queued behind each other", Repeated("0.1 tap 320 360\n", 200)},
      {"more commands than frames", Repeated("0.1 key back\n", 5000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = Play(c.before + "0.5 quit\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_LT(run.endSeconds, 0.6f);
  }
}

TEST(ScriptPlayerTest, AnOutputThatCannotBeWrittenFailsTheRunAndLeavesNoFile) {
  Testing::TempFolder folder;
  // The temporary stream closes at the end of this statement, so the file exists on disk before
  // any run uses it as a folder.
  std::ofstream(folder.Path() / "a-file") << "not a folder";
  // Nothing here creates this folder; the successful runs below need the player to make it.
  const std::string good = (folder.Path() / "out").string();
  struct Case {
    std::string path;
    const char* reason;
  };
  // The three paths fail at different points: on Linux /dev/full can be opened but refuses the
  // data, the second has a plain file as its parent, and the third is itself a folder.
  const Case cases[] = {
      {"/dev/full", "No space left on device"},
      {(folder.Path() / "a-file" / "out.png").string(), "Not a directory"},
      {folder.Path().string(), "Is a directory"},
  };
  for (const char* verb : {"screenshot", "dump"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(verb) + " " + c.path);
      // A new capture for each run keeps the count of one error from including those of earlier
      // cases.
      LogCapture log;
      Outcome run = Play(std::string("0.2 ") + verb + " " + c.path + "\n1 quit\n",
                     {.treeDump = [] { return std::string("{}\n"); }});
      EXPECT_TRUE(run.failed);
      EXPECT_EQ(log.Count(LogLevel::Error), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "Script line 1: "));
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << "the system's reason is not told";
    }
    Outcome run = Play(std::string("0.2 ") + verb + " " + good + "/" + verb + "\n1 quit\n",
                   {.treeDump = [] { return std::string("{}\n"); }});
    EXPECT_FALSE(run.failed);
    EXPECT_GT(std::filesystem::file_size(good + "/" + verb), 0u);
  }
  // The listing goes into subfolders, so a partial or temporary file left anywhere would show up.
  // It is sorted because directory iteration has no fixed order.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a-file", "dump", "out", "screenshot"}));
}

}  // namespace
}  // namespace Engine
