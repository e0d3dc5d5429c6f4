/*
 * Does nothing on desktop but log requests and settings calls, since IsGranted is true there for
 * any permission.
 */
#include "engine/platform/services/permissions.h"

#include "engine/core/log.h"

namespace Engine::Platform {

void DesktopPermissions::Request(const std::string& permission) {
  Log::Info("Permissions: " + permission + " is always granted on desktop");
}

void DesktopPermissions::OpenAppSettings() {
  Log::Info("Permissions: the desktop has no settings page for the app");
}

}  // namespace Engine::Platform
