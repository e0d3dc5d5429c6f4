/*
 * Builds clips from typed keys and samples their curves. The typed helpers split a key list into
 * one float channel per property and end in AddCurve, which stores path, property and curve
 * together. AnimationCurve sorts its keys on construction, and Evaluate relies on that order for
 * its binary search. Events live in a separate list that is kept in order on insertion. The adding
 * methods return the clip itself, so calls can be chained.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace Engine {

namespace {

// Cubic Hermite on one segment; the tangents are per second, so they scale with its span.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
  // The span must be above zero, which holds because Evaluate passes two neighbouring keys with
  // different times.
  float span = b.time - a.time;
  float u = (t - a.time) / span;
  float u2 = u * u, u3 = u2 * u;
  float h00 = 2 * u3 - 3 * u2 + 1;
  float h10 = u3 - 2 * u2 + u;
  float h01 = -2 * u3 + 3 * u2;
  float h11 = u3 - u2;
  // From 0 to 10 over 2 seconds with zero tangents, t = 0.5 gives u = 0.25 and h01 = 0.15625, so
  // the result is 1.5625 where a linear segment would give 2.5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Takes one float out of each key through pick; a key's own interpolation wins over the fallback.
// Tangents stay at zero, so a curve with other slopes has to go through AddCurve with full
// keyframes.
template <class T, class F>
std::vector<Keyframe> Channel(const std::vector<ClipKey<T>>& keys, Interpolation fallback, F&& pick) {
  std::vector<Keyframe> out;
  out.reserve(keys.size());
  for (const auto& k : keys) out.push_back({k.time, pick(k.value), k.interpolation.value_or(fallback)});
  return out;
}

std::vector<Keyframe> Flags(const std::vector<ClipKey<bool>>& keys) {
  return Channel(keys, Interpolation::Step, [](bool v) { return v ? 1.0f : 0.0f; });
}

}  // namespace

// Keys may arrive in any order. The stable sort keeps keys of equal time as given, so two keys at
// one time inside the curve make a jump, and the one given last holds from that time on.
AnimationCurve::AnimationCurve(std::vector<Keyframe> sorted) : keys(std::move(sorted)) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than time. The two range checks above ensure that it exists
  // and has a key before it: with keys at 0, 1 and 3, time 1 picks the segment from 1 to 3.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (b.time <= a.time) return b.value;
  switch (a.interpolation) {
    case Interpolation::Step: return a.value;
    case Interpolation::Linear: return Mathf::LerpUnclamped(a.value, b.value, (time - a.time) / (b.time - a.time));
    case Interpolation::Smooth: return Hermite(a, b, time);
  }
  return a.value;
}

std::shared_ptr<AnimationClip> AnimationClip::Make(std::string name, float length, WrapMode wrap) {
  return std::make_shared<AnimationClip>(std::move(name), length, wrap);
}

AnimationClip::AnimationClip(std::string clipName, float seconds, WrapMode mode)
    : name(std::move(clipName)), length(seconds), wrap(mode) {}

// An explicit length wins even when keys lie beyond it. Otherwise the end is worked out on each
// call, so it follows later additions: a last key at 1.5 and an event at 2 give 2. A clip with
// neither gives 0, which Animator::StateLength raises to a small minimum.
float AnimationClip::Length() const {
  if (length > 0) return length;
  float end = 0;
  for (const auto& c : curves) end = std::max(end, c.curve.EndTime());
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

// Appends without looking for an earlier curve on the same path and property, so adding one twice
// keeps both.
AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
  if (property.IsFlag()) {
    // Overrides whatever the keys ask for, since a blend between 0 and 1 would move the moment of
    // switching away from the key.
    for (auto& k : keys) k.interpolation = Interpolation::Step;
  }
  curves.push_back({std::move(path), std::move(property), AnimationCurve(std::move(keys))});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string operation) {
  ClipEvent event{std::max(0.0f, time), std::move(operation)};
  // Searching for the first later event puts a new one behind those of equal time: adding 0.5 to
  // events at 0.5 and 1 places it between them. Negative times were raised to 0 above.
  auto at = std::upper_bound(events.begin(), events.end(), event.time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events.insert(at, std::move(event));
  return *this;
}

AnimationClip& AnimationClip::Active(const std::string& path, const std::vector<ClipKey<bool>>& keys) {
  return AddCurve(path, AnimatedProperty::Active(), Flags(keys));
}

AnimationClip& AnimationClip::AnchoredPosition(const std::string& path, const std::vector<ClipKey<Vec2>>& keys,
                                               Interpolation fallback) {
  AddCurve(path, AnimatedProperty::AnchoredX(), Channel(keys, fallback, [](Vec2 v) { return v.x; }));
  return AddCurve(path, AnimatedProperty::AnchoredY(), Channel(keys, fallback, [](Vec2 v) { return v.y; }));
}

// Drives X and Y only; a Z scale needs its own AddCurve call.
AnimationClip& AnimationClip::Scale(const std::string& path, const std::vector<ClipKey<Vec2>>& keys,
                                    Interpolation fallback) {
  AddCurve(path, AnimatedProperty::ScaleX(), Channel(keys, fallback, [](Vec2 v) { return v.x; }));
  return AddCurve(path, AnimatedProperty::ScaleY(), Channel(keys, fallback, [](Vec2 v) { return v.y; }));
}

AnimationClip& AnimationClip::Rotation(const std::string& path, const std::vector<ClipKey<float>>& keys,
                                       Interpolation fallback) {
  return AddCurve(path, AnimatedProperty::Rotation(), Channel(keys, fallback, [](float v) { return v; }));
}

AnimationClip& AnimationClip::Color(const std::string& path, const std::vector<ClipKey<Engine::Color>>& keys,
                                    Interpolation fallback, const std::string& componentType) {
  AddCurve(path, AnimatedProperty::Field(componentType, kColorRField),
           Channel(keys, fallback, [](const Engine::Color& c) { return c.r; }));
  AddCurve(path, AnimatedProperty::Field(componentType, kColorGField),
           Channel(keys, fallback, [](const Engine::Color& c) { return c.g; }));
  AddCurve(path, AnimatedProperty::Field(componentType, kColorBField),
           Channel(keys, fallback, [](const Engine::Color& c) { return c.b; }));
  return AddCurve(path, AnimatedProperty::Field(componentType, kColorAField),
                  Channel(keys, fallback, [](const Engine::Color& c) { return c.a; }));
}

// Writes the same field as the fourth curve of Color, so using both on one path and component type
// adds two curves for one property.
AnimationClip& AnimationClip::Alpha(const std::string& path, const std::vector<ClipKey<float>>& keys,
                                    Interpolation fallback, const std::string& componentType) {
  return Float(path, componentType, kColorAField, keys, fallback);
}

AnimationClip& AnimationClip::GroupAlpha(const std::string& path, const std::vector<ClipKey<float>>& keys,
                                         Interpolation fallback) {
  return Float(path, kCanvasGroupType, kCanvasGroupAlphaField, keys, fallback);
}

AnimationClip& AnimationClip::Enabled(const std::string& path, const std::string& componentType,
                                      const std::vector<ClipKey<bool>>& keys) {
  return AddCurve(path, AnimatedProperty::Enabled(componentType), Flags(keys));
}

// The component type and field name are stored as given; nothing here checks that a component
// offers the field.
AnimationClip& AnimationClip::Float(const std::string& path, const std::string& componentType,
                                    const std::string& field, const std::vector<ClipKey<float>>& keys,
                                    Interpolation fallback) {
  return AddCurve(path, AnimatedProperty::Field(componentType, field),
                  Channel(keys, fallback, [](float v) { return v; }));
}

}  // namespace Engine
