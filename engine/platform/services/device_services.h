// DeviceServices: every device service behind its interface, made together for the desktop or as
// fakes for tests, so a phone build swaps the whole set in one place. Main thread only; Poll()
// once per frame delivers every pending completion. Members are destroyed in reverse order, so
// services that use others (dialogs use the link opener) are declared after them.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/services/app_lifecycle.h"
#include "engine/platform/services/device_info.h"
#include "engine/platform/services/dialogs.h"
#include "engine/platform/services/network_reachability.h"
#include "engine/platform/services/notifications.h"
#include "engine/platform/services/parental_gate.h"
#include "engine/platform/services/permissions.h"
#include "engine/platform/services/photo_gallery.h"
#include "engine/platform/services/quality_settings.h"
#include "engine/platform/services/screen_info.h"
#include "engine/platform/services/store_review.h"
#include "engine/platform/services/url_opener.h"
#include "engine/platform/services/vibrator.h"
#include "engine/platform/services/web_client.h"

namespace Engine::Platform {

struct DeviceServices {
  // Asked before links and the review flow; declared first so it outlives them. The app installs
  // its panel here; none refuses everything.
  std::unique_ptr<ParentalGate> gate;
  std::unique_ptr<UrlOpener> links;  // a GatedUrlOpener

  std::unique_ptr<Dialogs> dialogs;
  std::unique_ptr<WebClient> web;
  std::unique_ptr<Network> network;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<Permissions> permissions;
  std::unique_ptr<PhotoGallery> gallery;
  std::unique_ptr<StoreReview> review;  // a GatedStoreReview
  std::unique_ptr<Vibrator> vibrator;
  std::unique_ptr<DeviceInfo> device;
  ScreenInfo screen;
  QualitySettings quality;

  // dataFolder holds the notification schedule; appName labels desktop notifications.
  static std::unique_ptr<DeviceServices> Desktop(const std::filesystem::path& dataFolder,
                                                 const std::string& appName);
  // Every member a Fake* from the fake_*.h headers (static_cast to reach their fields).
  static std::unique_ptr<DeviceServices> Fakes();

  // The app's set, installed by the host; null until then.
  static DeviceServices* Current();
  static void SetCurrent(DeviceServices* services);

  // The opener and review flow behind the gate (for fakes in tests and the monkey).
  UrlOpener& UngatedLinks() { return static_cast<GatedUrlOpener&>(*links).Inner(); }
  StoreReview& UngatedReview() { return static_cast<GatedStoreReview&>(*review).Inner(); }

  // Reads `gate` at the moment of asking, so a gate installed later is the one asked.
  Engine::Platform::GateSource GateSource();

  void Poll();
  // Pause and resume tell the notifications whether the app is in the foreground; quit writes
  // their pending changes before the OS may end the process.
  void OnLifecycle(LifecycleAction action);
};

}  // namespace Engine::Platform
