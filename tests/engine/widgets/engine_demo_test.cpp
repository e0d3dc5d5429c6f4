#include "engine/demo/engine_demo_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/fx/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/testing/test_app.h"
#include "engine/widgets/paged_scroll_rect.h"

namespace Engine {
namespace {

// Distinct colours in a coarse grid of samples: a blank or single-colour frame has one or two.
std::size_t Variety(const std::vector<std::uint8_t>& pixels, int w, int h) {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < h; y += 9) {
    for (int x = 0; x < w; x += 9) {
      std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
      seen.insert((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
    }
  }
  return seen.size();
}

TEST(EngineDemoTest, PlaysWithoutErrorsAndDrawsAFullFrame) {
  LogCapture capture;
  Testing::TestApp app({.width = 1280, .height = 720});
  RegisterEngineDemoScene();
  app.LoadScene(kEngineDemoScene);
  ASSERT_EQ(app.ActiveSceneName(), kEngineDemoScene);
  Runtime& runtime = app.GetRuntime();
  auto* paged = runtime.FindComponent<PagedScrollRect>();
  ASSERT_NE(paged, nullptr);
  int particlesSeen = 0;
  // Screenshots to look at, a few seconds apart.
  for (float at : {1.3f, 2.7f, 4.2f}) {
    app.RunUntil([&] { return runtime.TimeState().unscaledTime >= at; });
    for (ParticleSystem* fx : runtime.FindComponents<ParticleSystem>()) particlesSeen += fx->ParticleCount();
    std::string path = ::testing::TempDir() + "engine_demo_" + std::to_string(static_cast<int>(at * 10)) + ".png";
    EXPECT_TRUE(app.Device()->SaveScreenshot(path));
    int w = 0, h = 0;
    auto pixels = app.Device()->ReadPixels(w, h);
    ASSERT_EQ(w, 1280);
    EXPECT_GT(Variety(pixels, w, h), 20u) << "at " << at;
  }
  EXPECT_GT(particlesSeen, 0);
  EXPECT_EQ(paged->CurrentPage(), 1);  // turned once by 2.5 s, and back at rest on it
  EXPECT_EQ(Log::Counts().error, 0u);
}

}  // namespace
}  // namespace Engine
