// Screenshots in tests: the last frame saved as a PNG, in the folder PEBBLIX_SCREENSHOTS names
// (kept for a person to look at) or else in the test's scratch folder, with a rough measure of
// whether anything was drawn at all.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine::Testing {

class TestApp;

// Saves "<folder>/<name>.png" and returns how many distinct colours every `stride`-th pixel of
// the frame holds: 1 for a flat frame, 0 when the app does not draw or the file was not written.
std::size_t SaveScreenshot(const TestApp& app, const std::filesystem::path& scratch, const std::string& name,
                           std::size_t stride);

}  // namespace Engine::Testing
