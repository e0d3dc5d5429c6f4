// Value types that configure a ParticleSystem: random ranges, curves and gradients over a
// particle's life, and timed bursts. Plain data, cheap to copy; evaluating them never allocates.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace Engine {

// A value picked uniformly between min and max (both included) for each new particle.
struct FloatRange {
  float min = 0;
  float max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float constant) : min(constant), max(constant) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& random) const { return min == max ? min : min + (max - min) * random.Value(); }
};

// A colour picked between two colours (one blend factor for all channels, so hues stay between).
struct ColorRange {
  Color min = Color::White();
  Color max = Color::White();
  constexpr ColorRange() = default;
  constexpr ColorRange(Color constant) : min(constant), max(constant) {}
  constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
  Color Pick(Random& random) const { return min == max ? min : Color::Lerp(min, max, random.Value()); }
};

namespace detail {
// The value at t of non-empty keys sorted by time: linear between neighbours, held past the ends.
template <class Key, class Value>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value Key::*value, Value (*lerp)(Value, Value, float)) {
  if (t <= keys.front().time) return keys.front().*value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      return span > 0 ? lerp(a.*value, b.*value, (t - a.time) / span) : b.*value;
    }
  }
  return keys.back().*value;
}
}  // namespace detail

// A multiplier over the normalised age 0..1, linear between keys; no keys means 1 throughout.
struct ParticleCurve {
  struct Key {
    float time = 0;
    float value = 1;
  };
  std::vector<Key> keys;  // sorted by time

  float Evaluate(float t) const {
    return keys.empty() ? 1 : detail::EvaluateKeys(keys, t, &Key::value, &Mathf::LerpUnclamped);
  }
};

// A colour multiplier over the normalised age 0..1, linear between keys; no keys means white.
struct ColorGradient {
  struct Key {
    float time = 0;
    Color color = Color::White();
  };
  std::vector<Key> keys;  // sorted by time

  Color Evaluate(float t) const {
    return keys.empty() ? Color::White() : detail::EvaluateKeys(keys, t, &Key::color, &Color::Lerp);
  }
  // Fades the alpha from `from` to 0 over the life, keeping the colour white.
  static ColorGradient FadeOut(float from = 1) {
    return {{{0, Color::White().WithAlpha(from)}, {1, Color::White().WithAlpha(0)}}};
  }
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

}  // namespace Engine
