#include "engine/fx/particle_modules.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ParticleModulesTest, CurvesAndGradientsBlendBetweenKeysAndHoldPastTheEnds) {
  const ParticleCurve curve{{{0.2f, 2}, {0.6f, 4}, {0.6f, 8}, {1, 0}}};
  const ColorGradient gradient{{{0.2f, Color(1, 0, 0)}, {0.6f, Color(0, 0, 1)}, {0.6f, Color(0, 1, 0)}, {1, Color(0, 0, 0)}}};
  struct Case {
    float t;
    float value;
    Color color;
  };
  const Case cases[] = {
      {0.0f, 2, Color(1, 0, 0)},          // before the first key
      {0.4f, 3, Color(0.5f, 0, 0.5f)},    // halfway between two keys
      {0.6f, 4, Color(0, 0, 1)},          // on a key shared by a step: the earlier side
      {0.8f, 4, Color(0, 0.5f, 0)},       // after the step
      {1.5f, 0, Color(0, 0, 0)},          // past the last key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f);
    Color got = gradient.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.color.r, 1e-5f);
    EXPECT_NEAR(got.g, c.color.g, 1e-5f);
    EXPECT_NEAR(got.b, c.color.b, 1e-5f);
  }
  EXPECT_EQ(ParticleCurve{}.Evaluate(0.5f), 1);
  EXPECT_EQ(ColorGradient{}.Evaluate(0.5f), Color::White());
}

}  // namespace
}  // namespace Engine
