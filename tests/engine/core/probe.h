// Probe: a component that writes every hook it receives into a Journal, as "label.Hook", and can
// run an action from any hook. The hook-order tests compare journals line by line.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace Engine::CoreTest {

class Journal {
 public:
  void Add(std::string line) { lines.push_back(std::move(line)); }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  const std::vector<std::string>& Lines() const { return lines; }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }

  // Per-frame hooks would drown the lifecycle in most tests; they are written only when asked.
  bool updates = false;       // Update and LateUpdate
  bool fixedUpdates = false;  // FixedUpdate

 private:
  std::vector<std::string> lines;
};

enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, FixedUpdate, OnDisable, OnDestroy, Pause, Quit };

class Probe : public Component {
 public:
  using Action = std::function<void(Probe&)>;

  Probe(std::string label_, Journal& journal_) : label(std::move(label_)), journal(&journal_) {}

  void On(Hook hook, Action action) { actions[hook] = std::move(action); }
  const std::string& Label() const { return label; }
  Journal& Log() const { return *journal; }
  void Note(const std::string& what) const { journal->Add(label + "." + what); }

 protected:
  void Awake() override { Fire(Hook::Awake, "Awake"); }
  void OnEnable() override { Fire(Hook::OnEnable, "OnEnable"); }
  void Start() override { Fire(Hook::Start, "Start"); }
  void Update() override { Fire(Hook::Update, "Update"); }
  void LateUpdate() override { Fire(Hook::LateUpdate, "LateUpdate"); }
  void FixedUpdate() override { Fire(Hook::FixedUpdate, "FixedUpdate"); }
  void OnDisable() override { Fire(Hook::OnDisable, "OnDisable"); }
  void OnDestroy() override { Fire(Hook::OnDestroy, "OnDestroy"); }
  void OnApplicationPause(bool paused) override { Fire(Hook::Pause, paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Fire(Hook::Quit, "Quit"); }

 private:
  void Fire(Hook hook, const char* name) {
    bool frameHook = hook == Hook::Update || hook == Hook::LateUpdate;
    if ((!frameHook || journal->updates) && (hook != Hook::FixedUpdate || journal->fixedUpdates)) Note(name);
    auto it = actions.find(hook);
    if (it == actions.end()) return;
    // A copy: the action may replace itself or destroy this probe's node.
    Action action = it->second;
    action(*this);
  }

  std::string label;
  Journal* journal;
  std::map<Hook, Action> actions;
};

// Runs an action only the first time, so that a hook which re-enters itself settles. Copies of
// the action (a probe copied by Instantiate) share the flag.
inline Probe::Action Once(Probe::Action action) {
  auto done = std::make_shared<bool>(false);
  return [action = std::move(action), done](Probe& p) {
    if (*done) return;
    *done = true;
    action(p);
  };
}

}  // namespace Engine::CoreTest
