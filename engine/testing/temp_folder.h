// A fresh folder under the system temp folder, removed with the fixture.
#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace Engine::Testing {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("pebblix-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace Engine::Testing
