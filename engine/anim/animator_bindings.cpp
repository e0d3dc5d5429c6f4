/*
 * Flattens the clips of a controller into one list of entries and moves float values between that
 * list and live nodes. Build creates the entries and notes which entry each curve drives;
 * ResolveAll or ResolveAllFresh then attaches them to nodes and components below a root, and Read
 * and Write act on what was attached, by entry index. Indices hold until the next Build or Clear.
 * Flags travel as floats, 1 for on and 0 for off. Captured defaults are also kept in
 * savedDefaults, which neither Build nor Clear empties.
 */
#include "engine/anim/animator_bindings.h"

#include <algorithm>
#include <array>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace Engine {

namespace {
using Kind = AnimatedProperty::Kind;

bool NeedsComponent(const AnimatedProperty& p) {
  return p.kind == Kind::ComponentEnabled || p.kind == Kind::ComponentField;
}
}  // namespace

// The newline separates the parts, so path "a" with "bc" and path "ab" with "c" give different
// keys.
std::string AnimatorBindings::Key(const std::string& path, const AnimatedProperty& property) {
  return path + '\n' + property.Describe();
}

// Curves that share a path and property share an entry: if clip A drives P and Q and clip B drives
// Q and R, there are three entries, A maps to {0, 1} and B to {1, 2}. New entries have no target
// until they are resolved.
void AnimatorBindings::Build(const AnimatorController& controller) {
  entries.clear();
  index.clear();
  clips.clear();
  for (int l = 0; l < controller.LayerCount(); ++l) {
    for (const AnimatorState& state : controller.Layer(l).States()) {
      const AnimationClip* clip = state.clip.get();
      if (!clip || clips.count(clip)) continue;
      ClipMap& map = clips[clip];
      map.curveCount = clip->Curves().size();
      for (const ClipCurve& curve : clip->Curves()) {
        std::string key = Key(curve.path, curve.property);
        // emplace leaves an existing key alone and returns it, so it->second is the right index
        // either way. A new index is the size before the push_back below.
        auto [it, added] = index.emplace(key, static_cast<int>(entries.size()));
        if (added) {
          Entry entry;
          entry.path = curve.path;
          entry.property = curve.property;
          // Without the saved value, Resolve would capture whatever a clip had last written as the
          // default.
          if (auto saved = savedDefaults.find(key); saved != savedDefaults.end()) {
            entry.hasDefault = true;
            entry.defaultValue = saved->second;
          }
          entries.push_back(std::move(entry));
        }
        map.bindings.push_back(it->second);
      }
    }
  }
}

void AnimatorBindings::Clear() {
  entries.clear();
  index.clear();
  clips.clear();
}

// The field pointer points into the component, so it has to go together with the Ref.
void AnimatorBindings::ForgetTargets() {
  for (Entry& e : entries) {
    e.node.Reset();
    e.component.Reset();
    e.field = nullptr;
  }
}

// An equal count means the returned list has exactly one index for each curve of the clip.
const std::vector<int>* AnimatorBindings::CurveMap(const AnimationClip& clip) const {
  auto it = clips.find(&clip);
  if (it == clips.end() || it->second.curveCount != clip.Curves().size()) return nullptr;
  return &it->second.bindings;
}

bool AnimatorBindings::IsBound(int i) const {
  const Entry& e = entries[i];
  if (!e.node) return false;
  return !NeedsComponent(e.property) || e.component;
}

// Drops the old target first, so a failed lookup leaves the entry unbound and ResolveAll tries it
// again on its next call.
bool AnimatorBindings::Resolve(Entry& e, Node& root) {
  e.node.Reset();
  e.component.Reset();
  e.field = nullptr;
  Node* node = e.path.empty() ? &root : root.Find(e.path);
  Component* component = nullptr;
  float* field = nullptr;
  if (node && NeedsComponent(e.property)) {
    for (const auto& c : node->Components()) {
      if (c->IsDestroyed()) continue;
      // An empty component name matches any type; for a field, the search then goes on to the
      // first component that has it.
      if (!e.property.component.empty() && c->TypeName() != e.property.component) continue;
      if (e.property.kind == Kind::ComponentField) {
        field = c->FloatField(e.property.field);
        if (!field) continue;
      }
      component = c.get();
      break;
    }
  }
  bool found = node && (!NeedsComponent(e.property) || component);
  if (!found) {
    if (!node) {
      if (warnedPaths.insert(e.path).second) Log::Warning("Animator: " + root.Name() + " has no node '" + e.path + "'");
    } else if (!e.warnedMissing) {
      e.warnedMissing = true;
      Log::Warning("Animator: " + root.Name() + " finds no " + e.property.Describe() + " on '" + e.path + "'");
    }
    return false;
  }
  e.node = node;
  e.component = component;
  e.field = field;
  // Runs after the target is stored, because Read goes through it. The index arithmetic needs `e`
  // to be an element of `entries`.
  if (!e.hasDefault) {
    e.hasDefault = true;
    e.defaultValue = Read(static_cast<int>(&e - entries.data()));
    savedDefaults[Key(e.path, e.property)] = e.defaultValue;
  }
  return true;
}

void AnimatorBindings::ResolveAll(Node& root) {
  for (int i = 0; i < Count(); ++i) {
    if (!IsBound(i)) Resolve(entries[i], root);
  }
}

void AnimatorBindings::ResolveAllFresh(Node& root) {
  for (Entry& e : entries) Resolve(e, root);
}

float AnimatorBindings::Read(int i) const {
  const Entry& e = entries[i];
  Node* node = e.node.Get();
  if (!node) return 0;
  const RectTransform& t = node->Transform();
  switch (e.property.kind) {
    case Kind::Active: return node->ActiveSelf() ? 1.0f : 0.0f;
    case Kind::AnchoredPositionX: return t.AnchoredPosition().x;
    case Kind::AnchoredPositionY: return t.AnchoredPosition().y;
    case Kind::ScaleX: return t.LocalScale().x;
    case Kind::ScaleY: return t.LocalScale().y;
    case Kind::ScaleZ: return t.LocalScale().z;
    case Kind::Rotation: return t.LocalRotation();
    case Kind::ComponentEnabled: {
      Component* c = e.component.Get();
      return c && c->Enabled() ? 1.0f : 0.0f;
    }
    case Kind::ComponentField: return e.component ? *e.field : 0.0f;
  }
  return 0;
}

// Does nothing for an unbound entry. Flags switch at 0.5, so a blended 0.4 means off. The setters
// take whole vectors, so the other axes are read back and passed along unchanged.
void AnimatorBindings::Write(int i, float value) {
  Entry& e = entries[i];
  Node* node = e.node.Get();
  if (!node) return;
  RectTransform& t = node->Transform();
  switch (e.property.kind) {
    case Kind::Active: node->SetActive(value >= 0.5f); break;
    case Kind::AnchoredPositionX: t.SetAnchoredPosition({value, t.AnchoredPosition().y}); break;
    case Kind::AnchoredPositionY: t.SetAnchoredPosition({t.AnchoredPosition().x, value}); break;
    case Kind::ScaleX: t.SetLocalScale(Vec3{value, t.LocalScale().y, t.LocalScale().z}); break;
    case Kind::ScaleY: t.SetLocalScale(Vec3{t.LocalScale().x, value, t.LocalScale().z}); break;
    case Kind::ScaleZ: t.SetLocalScale(Vec3{t.LocalScale().x, t.LocalScale().y, value}); break;
    case Kind::Rotation: t.SetLocalRotation(value); break;
    case Kind::ComponentEnabled:
      if (Component* c = e.component.Get()) c->SetEnabled(value >= 0.5f);
      break;
    case Kind::ComponentField:
      if (e.component) *e.field = value;
      break;
  }
}

int AnimatorBindings::WriteRank(const AnimatedProperty& property) {
  switch (property.kind) {
    case Kind::Active: return 2;
    case Kind::ComponentEnabled: return 1;
    default: return 0;
  }
}

// Makes one pass per rank, so 2 must stay the highest value WriteRank returns. Entries that were
// never resolved or whose target is gone are skipped.
void AnimatorBindings::RestoreDefaults() {
  for (int rank = 0; rank <= 2; ++rank) {
    for (int i = 0; i < Count(); ++i) {
      if (WriteRank(entries[i].property) == rank && entries[i].hasDefault && IsBound(i)) Write(i, entries[i].defaultValue);
    }
  }
}

}  // namespace Engine
