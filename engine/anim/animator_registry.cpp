/*
 * Keeps one registry per runtime and evaluates its animators in hierarchy order. ForCurrentRuntime
 * finds the registry in a static table or creates it and hooks EvaluateAll to the Animate phase.
 * Add and Remove change only the member list, while a running pass works on its own sorted copy.
 */
#include "engine/anim/animator_registry.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine::detail {

namespace {

struct Entry {
  Runtime* runtime;
  // Weak, so that this table does not keep a registry alive after the runtime's hook lets go of
  // it.
  std::weak_ptr<AnimatorRegistry> registry;
};

// A runtime's address may be reused after it ends; its expired registry tells the two apart.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// Depth-first position: the active scene before the persistent one, then sibling indices.
std::vector<int> HierarchyKey(const Node& node, Runtime& runtime) {
  // Built from the node upward, then reversed. Child 2 of root 1 in the active scene gets {0, 1,
  // 2}; its parent's {0, 1} is a prefix and so sorts first.
  std::vector<int> key;
  for (const Node* n = &node; n; n = n->Parent()) key.push_back(n->SiblingIndex());
  key.push_back(node.GetScene() == runtime.Scenes().PersistentScene() ? 1 : 0);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

std::shared_ptr<AnimatorRegistry> AnimatorRegistry::ForCurrentRuntime() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return nullptr;
  auto& entries = Entries();
  // Must precede the search, or a new runtime at a reused address would match the old entry.
  std::erase_if(entries, [](const Entry& e) { return e.registry.expired(); });
  for (const Entry& e : entries) {
    if (e.runtime == runtime) return e.registry.lock();
  }
  auto registry = std::make_shared<AnimatorRegistry>();
  runtime->AddPhaseHook(FramePhase::Animate, [registry] { registry->EvaluateAll(); });
  entries.push_back({runtime, registry});
  return registry;
}

void AnimatorRegistry::Add(Animator* animator) {
  if (std::find(animators.begin(), animators.end(), animator) == animators.end()) animators.emplace_back(animator);
}

void AnimatorRegistry::Remove(Animator* animator) {
  // Also sweeps out references whose animator is gone.
  std::erase_if(animators, [animator](const Ref<Animator>& ref) { return !ref || ref.Get() == animator; });
}

void AnimatorRegistry::EvaluateAll() {
  Runtime* runtime = Runtime::Current();
  if (!runtime || animators.empty()) return;
  // A snapshot: events may enable, disable or destroy animators while this runs.
  std::vector<std::pair<std::vector<int>, Ref<Animator>>> order;
  order.reserve(animators.size());
  for (const Ref<Animator>& ref : animators) {
    Animator* a = ref.Get();
    if (a && a->GetNode()) order.emplace_back(HierarchyKey(*a->GetNode(), *runtime), ref);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [key, ref] : order) {
    Animator* a = ref.Get();
    // Earlier animators in this pass may have destroyed or disabled this one.
    if (a && a->IsActiveAndEnabled()) a->Evaluate(a->FrameDelta());
  }
}

}  // namespace Engine::detail
