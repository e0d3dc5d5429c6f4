#include "engine/render/canvas_size.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(CanvasSizeTest, ALargeRequestIsScaledDownWithItsShapeKept) {
  struct Case {
    CanvasSize requested;
    CanvasSize display;
    CanvasSize expected;
  };
  const Case cases[] = {
      {{1280, 720}, {}, {1280, 720}},                // fits: unchanged
      {{1280, 720}, {1920, 1050}, {1280, 720}},
      {{7680, 4320}, {}, {7680, 4320}},              // an 8K screen is the largest headless canvas
      {{16384, 16384}, {}, {5760, 5760}},            // the pixel count decides
      {{8193, 64}, {}, {8192, 64}},                  // a side decides
      {{3840, 2160}, {1920, 1050}, {1866, 1050}},    // the display decides, 16:9 kept
      {{1000, 2000}, {1920, 1050}, {525, 1050}},
      {{100000, 64}, {}, {8192, 64}},                // never below the smallest side
      {{9000, 9000}, {20000, 20000}, {5760, 5760}},  // a huge display does not lift the memory cap
  };
  for (const Case& c : cases) {
    CanvasSize got = FitCanvasSize(c.requested, c.display);
    EXPECT_EQ(got, c.expected) << c.requested.width << "x" << c.requested.height << " on " << c.display.width << "x"
                               << c.display.height << " gave " << got.width << "x" << got.height;
    EXPECT_LE(static_cast<long long>(got.width) * got.height, kMaxCanvasPixels);
  }
}

}  // namespace
}  // namespace Engine
