// AnimatorBindings: the targets one animator drives — one entry per distinct (relative path,
// property) over all clips of its controller — with the value each had when first bound. Targets
// are kept as Refs and looked up again only when gone, so a node that appears later (or is
// replaced) is picked up; the default is captured once, at the first successful lookup.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/core/ref.h"

namespace Engine {

class AnimationClip;
class AnimatorController;
class Component;
class Node;

class AnimatorBindings {
 public:
  // Lists the targets of every clip of `controller`; defaults already captured for the same
  // path and property are kept, so swapping controllers does not forget the original pose.
  void Build(const AnimatorController& controller);
  void Clear();
  // Keeps the list and the defaults but forgets the targets (a copy made for another tree).
  void ForgetTargets();
  bool Empty() const { return entries.empty(); }
  int Count() const { return static_cast<int>(entries.size()); }

  // Binding index per curve of `clip`; nullptr when the clip was not part of the build or has
  // changed since.
  const std::vector<int>* CurveMap(const AnimationClip& clip) const;

  // Finds every target below `root` that is not bound yet (or is gone).
  void ResolveAll(Node& root);
  // Finds every target again from scratch, as after a rebind.
  void ResolveAllFresh(Node& root);
  bool IsBound(int index) const;
  bool HasDefault(int index) const { return entries[index].hasDefault; }
  float Default(int index) const { return entries[index].defaultValue; }
  const AnimatedProperty& Property(int index) const { return entries[index].property; }

  float Read(int index) const;
  void Write(int index, float value);
  // Writes back every captured default (floats first, flags last, so that a node switched on
  // already shows its restored values in its enable hooks).
  void RestoreDefaults();
  // Order in which written values are applied: fields and transforms, then component flags,
  // then active flags.
  static int WriteRank(const AnimatedProperty& property);

 private:
  struct Entry {
    std::string path;
    AnimatedProperty property;
    Ref<Node> node;
    Ref<Component> component;
    float* field = nullptr;  // inside `component`; valid while the Ref is
    bool hasDefault = false;
    float defaultValue = 0;
    bool warnedMissing = false;
  };
  struct ClipMap {
    std::size_t curveCount = 0;
    std::vector<int> bindings;
  };
  bool Resolve(Entry& entry, Node& root);
  static std::string Key(const std::string& path, const AnimatedProperty& property);

  std::vector<Entry> entries;
  std::map<std::string, int> index;
  std::map<const AnimationClip*, ClipMap> clips;
  // Defaults outlive a rebuild for another controller.
  std::map<std::string, float> savedDefaults;
  // One warning per missing node, however many of its properties are driven.
  std::set<std::string> warnedPaths;
};

}  // namespace Engine
