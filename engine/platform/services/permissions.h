// Permissions: runtime permission query and request, and the app's page in the system settings.
// A request only shows the system's question; the answer is learnt by querying again after the
// app is resumed, as on phones. Desktop: everything is granted and there is no settings page.
#pragma once
#include <map>
#include <string>

namespace Engine::Platform {

class Permissions {
 public:
  virtual ~Permissions() = default;
  virtual bool IsGranted(const std::string& permission) = 0;
  virtual void Request(const std::string& permission) = 0;
  virtual void OpenAppSettings() = 0;
};

class DesktopPermissions final : public Permissions {
 public:
  bool IsGranted(const std::string&) override { return true; }
  void Request(const std::string& permission) override;
  void OpenAppSettings() override;
};

// Grants what the test lists; a request grants it when grantOnRequest is set.
class FakePermissions final : public Permissions {
 public:
  bool IsGranted(const std::string& permission) override { return granted[permission]; }
  void Request(const std::string& permission) override {
    ++requests;
    if (grantOnRequest) granted[permission] = true;
  }
  void OpenAppSettings() override { ++settingsOpened; }

  std::map<std::string, bool> granted;
  bool grantOnRequest = false;
  int requests = 0;
  int settingsOpened = 0;
};

}  // namespace Engine::Platform
