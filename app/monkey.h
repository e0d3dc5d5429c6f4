// Monkey: random play for automated runs (--monkey) — taps, drags short and long, fast and slow,
// multi-touch pairs, back presses, pauses and resumes and language changes, biased toward what
// can be tapped, moving through every registered scene, with reloads. It stops the run with exit
// code kFindingExitCode at its first finding: an error logged, a frame slower than a second of
// real time (three for a frame that builds a scene), or a scene with nothing to tap for a minute
// of app time. Crashes and sanitizer
// reports end the process themselves; the monkey then prints its last actions and seed.
// PEBBLIX_MONKEY_TRACE=1 prints every action as it is made.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/host/script_player.h"

namespace Engine {
class AppHost;
class Node;
}  // namespace Engine

namespace Pebblix {

struct MonkeyHooks {
  // The same pointer and key path as scripted input.
  Engine::ScriptInputHooks input;
  // Optional: the node a press at a window point would hit (the event system's ray cast), so
  // taps land on what is visible on top rather than on a covered target.
  std::function<Engine::Node*(Engine::Vec2 screen)> raycast;
  // Optional, both or neither: the language codes there are and how to switch the app to one.
  std::function<std::vector<std::string>()> languages;
  std::function<void(const std::string& code)> setLanguage;
};

// The hooks of a real app: the host's event system (injection and ray cast) and the
// localization's languages.
MonkeyHooks AppMonkeyHooks(Engine::AppHost& host);

class Monkey {
 public:
  static constexpr int kFindingExitCode = 3;
  static constexpr double kSlowFrameMilliseconds = 1000;
  // A frame that builds a scene may take longer: its cost is the benchmarks' to judge (scene
  // build times), and a sanitized build of a large scene alone passes a second.
  static constexpr double kSceneBuildMilliseconds = 3000;
  static constexpr float kStuckSeconds = 60;

  struct Options {
    std::uint64_t seed = 1;
    // Length of the run in app seconds (negative: open-ended); spreads the time over the scenes.
    float seconds = -1;
  };

  // Plays before every frame of `host` from now on; must outlive host.Run().
  Monkey(Engine::AppHost& host, MonkeyHooks hooks, Options options);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  int Actions() const;
  // Scene names in the order they were first active.
  const std::vector<std::string>& Visited() const;
  // The first finding; empty while there is none.
  const std::string& Finding() const;

  // Adds "visited", "actions" and "monkey" (seed, finding, scenes never reached, arrivals per
  // scene) to a run report.
  void AddToReport(nlohmann::json& report) const;
  // The exit code after host.Run() returned `hostCode`: catches errors logged while quitting.
  int Finish(int hostCode);

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace Pebblix
