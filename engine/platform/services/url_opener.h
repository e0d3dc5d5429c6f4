// UrlOpener: asks the system to open a link (https:, mailto:, store links) in the program that
// handles it. Fire and forget: the app keeps running; a failure is logged and reported as false.
#pragma once
#include <string>
#include <vector>

namespace Engine::Platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const std::string& url) = 0;
};

// Desktop: SDL's opener (xdg-open on Linux, started without a shell).
class DesktopUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Records every link; answers with a settable result.
class FakeUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return result;
  }
  std::vector<std::string> opened;
  bool result = true;
};

}  // namespace Engine::Platform
