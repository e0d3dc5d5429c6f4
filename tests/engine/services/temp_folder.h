// A fresh folder under the system's temporary directory, removed with everything in it.
#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace Engine::Platform::Testing {

class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    path = std::filesystem::temp_directory_path() /
           ("pebblix-services-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path path;
};

}  // namespace Engine::Platform::Testing
