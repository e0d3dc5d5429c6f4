// AnimationClip: keyframed curves on properties of nodes below an animator (by relative path
// from the animator's node, "" for the node itself) and timed events naming operations. A clip is
// shared data: build it once (scene content) and share it between animators through shared_ptr;
// it holds no node references, so the same clip can drive any tree with matching names.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/core/math.h"

namespace Engine {

enum class Interpolation {
  Step,    // holds the key's value until the next key
  Linear,
  Smooth,  // cubic Hermite; with zero tangents an ease in and out
};

enum class WrapMode { Once, Loop };

struct Keyframe {
  float time = 0;
  float value = 0;
  // Shapes the segment that starts at this key.
  Interpolation interpolation = Interpolation::Linear;
  // Slopes in value per second, used by Smooth segments.
  float inTangent = 0;
  float outTangent = 0;
};

// A key for the typed helpers below; without an interpolation the helper's default applies.
template <class T>
struct ClipKey {
  float time = 0;
  T value{};
  std::optional<Interpolation> interpolation;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Holds the first value before the first key and the last one after the last key.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys; }
  float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

 private:
  std::vector<Keyframe> keys;  // sorted by time
};

struct ClipCurve {
  std::string path;
  AnimatedProperty property;
  AnimationCurve curve;
};

struct ClipEvent {
  float time = 0;
  std::string operation;
};

class AnimationClip {
 public:
  // A length of 0 takes the time of the last key or event.
  static std::shared_ptr<AnimationClip> Make(std::string name, float length = 0, WrapMode wrap = WrapMode::Once);
  AnimationClip(std::string name, float length, WrapMode wrap);

  const std::string& Name() const { return name; }
  float Length() const;
  bool Loops() const { return wrap == WrapMode::Loop; }
  void SetLength(float seconds) { length = seconds; }
  void SetWrapMode(WrapMode mode) { wrap = mode; }
  // Poses taken this many times a second of clip time instead of every frame: a slow idle loop
  // looks the same and the screen stays still between its poses. 0 samples every frame.
  void SetSampleRate(float perSecond) { sampleRate = perSecond > 0 ? perSecond : 0; }
  float SampleRate() const { return sampleRate; }

  AnimationClip& AddCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
  // Events with the same time fire in the order they were added.
  AnimationClip& Event(float time, std::string operation);

  // Typed helpers: each adds the curves of its channels.
  AnimationClip& Active(const std::string& path, const std::vector<ClipKey<bool>>& keys);
  AnimationClip& AnchoredPosition(const std::string& path, const std::vector<ClipKey<Vec2>>& keys,
                                  Interpolation fallback = Interpolation::Linear);
  AnimationClip& Scale(const std::string& path, const std::vector<ClipKey<Vec2>>& keys,
                       Interpolation fallback = Interpolation::Linear);
  AnimationClip& Rotation(const std::string& path, const std::vector<ClipKey<float>>& keys,
                          Interpolation fallback = Interpolation::Linear);
  // Colour and alpha of a graphic; an empty type takes the first component offering the field.
  AnimationClip& Color(const std::string& path, const std::vector<ClipKey<Engine::Color>>& keys,
                       Interpolation fallback = Interpolation::Linear, const std::string& componentType = {});
  AnimationClip& Alpha(const std::string& path, const std::vector<ClipKey<float>>& keys,
                       Interpolation fallback = Interpolation::Linear, const std::string& componentType = {});
  AnimationClip& GroupAlpha(const std::string& path, const std::vector<ClipKey<float>>& keys,
                            Interpolation fallback = Interpolation::Linear);
  AnimationClip& Enabled(const std::string& path, const std::string& componentType,
                         const std::vector<ClipKey<bool>>& keys);
  AnimationClip& Float(const std::string& path, const std::string& componentType, const std::string& field,
                       const std::vector<ClipKey<float>>& keys, Interpolation fallback = Interpolation::Linear);

  const std::vector<ClipCurve>& Curves() const { return curves; }
  const std::vector<ClipEvent>& Events() const { return events; }  // sorted by time

 private:
  std::string name;
  float length;
  WrapMode wrap;
  float sampleRate = 0;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;
};

}  // namespace Engine
