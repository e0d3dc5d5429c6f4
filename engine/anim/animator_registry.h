// AnimatorRegistry: the enabled animators of one runtime and the single Animate-phase hook that
// evaluates them, parents before children. Internal to the animators; an animator joins on
// enable and leaves on disable. The hook owns the registry, so it ends with its runtime.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {

class Animator;
class Runtime;

namespace detail {

class AnimatorRegistry {
 public:
  // The registry of the current runtime, made (with its hook) on first use; empty without one.
  static std::shared_ptr<AnimatorRegistry> ForCurrentRuntime();

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void EvaluateAll();

 private:
  std::vector<Ref<Animator>> animators;
};

}  // namespace detail
}  // namespace Engine
