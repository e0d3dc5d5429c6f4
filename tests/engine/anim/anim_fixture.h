// Small pieces shared by the animator tests: a runtime with one root node, and a component that
// records the events it receives and offers float fields as graphics do.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine::Testing {

class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* log, std::string prefix = {}) : log(log), prefix(std::move(prefix)) {}
  bool InvokeOperation(const std::string& name) override {
    if (log) log->push_back(prefix + name);
    if (onEvent) onEvent(name);
    return true;
  }
  float* FloatField(const std::string& name) override {
    if (name == "value") return &value;
    if (name == "color.a") return &alpha;
    return nullptr;
  }
  float value = 0;
  float alpha = 1;
  std::function<void(const std::string&)> onEvent;

 private:
  std::vector<std::string>* log;
  std::string prefix;
};

// Space-separated, for readable expectations.
inline std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += (out.empty() ? "" : " ") + s;
  return out;
}

inline std::shared_ptr<AnimationClip> ConstantX(const std::string& name, float x, WrapMode wrap = WrapMode::Loop) {
  auto clip = AnimationClip::Make(name, 1, wrap);
  clip->AddCurve("", AnimatedProperty::AnchoredX(), {{0, x}, {1, x}});
  return clip;
}

inline float X(const Node& node) { return node.Transform().AnchoredPosition().x; }

}  // namespace Engine::Testing
