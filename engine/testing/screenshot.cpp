/*
 * Saves the device's frame as a PNG, then reads the pixels back and counts the distinct colours
 * among evenly spaced samples.
 */
#include "engine/testing/screenshot.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/testing/test_app.h"

namespace Engine::Testing {

std::size_t SaveScreenshot(const TestApp& app, const std::filesystem::path& scratch, const std::string& name,
                           std::size_t stride) {
  RenderDevice* device = app.Device();
  // A zero stride would leave the sampling loop stuck on its first pixel.
  if (!device || stride == 0) return 0;
  const char* keep = std::getenv("PEBBLIX_SCREENSHOTS");
  const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : scratch;
  std::error_code ec;
  // The error is dropped here because a missing folder makes the save below fail.
  std::filesystem::create_directories(dir, ec);
  if (!device->SaveScreenshot((dir / (name + ".png")).string())) return 0;
  int width = 0, height = 0;
  const std::vector<std::uint8_t> pixels = device->ReadPixels(width, height);
  std::set<std::uint32_t> colours;
  // Pixels are four bytes, so stride 2 reads offsets 0, 8, 16; alpha is ignored.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4 * stride) {
    colours.insert(std::uint32_t{pixels[i]} << 16 | std::uint32_t{pixels[i + 1]} << 8 | pixels[i + 2]);
  }
  return colours.size();
}

}  // namespace Engine::Testing
