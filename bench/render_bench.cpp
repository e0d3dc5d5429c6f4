// Drawing cost on the headless software renderer at 1280×720: one full-screen texture copy is
// the reference; a frame of 200 alpha-blended 128×128 sprites through the real draw pass is
// reported as a ratio to it, with tints and without. Heap allocations per frame are counted
// and must be zero once the first frame has grown the buffers.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_pass.h"
#include "engine/ui/image.h"

namespace {

std::atomic<long> allocations{0};

// GCC pairs the inlined malloc in operator new with the free in operator delete and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every global allocation is counted; the nothrow and array forms too, so that all pairs match.
void* CountedAllocation(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace Engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 200;
constexpr int kSpriteSide = 128;

std::unique_ptr<RenderDevice> MakeDevice() {
  RenderDevice::Options options;
  options.width = kWidth;
  options.height = kHeight;
  return RenderDevice::Create(options);
}

std::shared_ptr<Texture> OpaqueTexture(SDL_Renderer* renderer, int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 128;
      p[3] = 255;
    }
  }
  return Texture::FromPixels(renderer, w, h, rgba.data(), "background");
}

// A disc with a soft edge: opaque inside, transparent corners, blended rim.
std::shared_ptr<Sprite> DiscSprite(SDL_Renderer* renderer) {
  std::vector<std::uint8_t> rgba(kSpriteSide * kSpriteSide * 4);
  float r = kSpriteSide * 0.5f;
  for (int y = 0; y < kSpriteSide; ++y) {
    for (int x = 0; x < kSpriteSide; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      float a = std::clamp((r - d) / 6.0f, 0.0f, 1.0f);
      std::uint8_t* p = &rgba[(y * kSpriteSide + x) * 4];
      p[0] = 255;
      p[1] = static_cast<std::uint8_t>(x * 2);
      p[2] = static_cast<std::uint8_t>(y * 2);
      p[3] = static_cast<std::uint8_t>(a * 255);
    }
  }
  return Sprite::WholeTexture(Texture::FromPixels(renderer, kSpriteSide, kSpriteSide, rgba.data(), "disc"), "disc");
}

void FullScreenCopy(benchmark::State& state) {
  auto device = MakeDevice();
  auto texture = OpaqueTexture(device->Renderer(), kWidth, kHeight);
  for (auto _ : state) {
    SDL_RenderCopy(device->Renderer(), texture->Handle(), nullptr, nullptr);
    benchmark::ClobberMemory();
  }
}

void SpriteFrame(benchmark::State& state, bool tinted) {
  Log::SetConsoleEnabled(false);
  Runtime runtime;
  auto device = MakeDevice();
  {
    DrawPass pass(runtime, *device);
    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->SetTag(Camera::kMainCameraTag);
    cameraNode->AddComponent<Camera>();
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto sprite = DiscSprite(device->Renderer());
    const Color tints[] = {Color::White(), {1, 0.6f, 0.6f, 1}, {0.6f, 1, 0.6f, 1}, {1, 1, 1, 0.7f}, {0.5f, 0.5f, 1, 0.9f}};
    float unitsPerPixel = Camera::kReferenceHeight / kHeight;
    for (int i = 0; i < kSprites; ++i) {
      Node* node = Node::Create("Sprite", canvas);
      // Spread over the screen on a 20 × 10 grid, overlapping their neighbours.
      float x = (static_cast<float>(i % 20) / 19.0f - 0.5f) * (kWidth - kSpriteSide) * unitsPerPixel;
      float y = (static_cast<float>(i / 20) / 9.0f - 0.5f) * (kHeight - kSpriteSide) * unitsPerPixel;
      node->Transform().SetAnchoredPosition({x, y});
      node->Transform().SetSizeDelta({kSpriteSide * unitsPerPixel, kSpriteSide * unitsPerPixel});
      auto* image = node->AddComponent<Image>();
      image->sprite = sprite;
      if (tinted) image->color = tints[i % 5];
    }
    // The first frames grow the buffers and bake the tints that stay put.
    pass.DrawFrame();
    pass.DrawFrame();
    long before = allocations.load();
    for (auto _ : state) {
      pass.DrawFrame();
      benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    runtime.Scenes().UnloadAll();
  }
}

void TintedSprites(benchmark::State& state) { SpriteFrame(state, true); }
void PlainSprites(benchmark::State& state) { SpriteFrame(state, false); }

BENCHMARK(FullScreenCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(TintedSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSprites)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations > 0) perIteration[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto reference = reporter.perIteration.find("FullScreenCopy");
  if (reference == reporter.perIteration.end() || reference->second <= 0) return 0;
  for (const char* name : {"TintedSprites", "PlainSprites"}) {
    auto it = reporter.perIteration.find(name);
    if (it != reporter.perIteration.end()) {
      std::printf("%s: %.2f × a full-screen copy\n", name, it->second / reference->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
