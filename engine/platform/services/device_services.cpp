/*
 * Builds the full set of services, either for the desktop or as fakes, and passes the per-frame
 * poll and lifecycle events on to them. Links and store review are wrapped in gated versions that
 * look up the parental gate through a shared callback. A single global pointer gives the rest of
 * the program access to the installed set.
 */
#include "engine/platform/services/device_services.h"

#include "engine/platform/services/curl_web_client.h"
#include "engine/platform/services/desktop_dialogs.h"
#include "engine/platform/services/desktop_notifications.h"
#include "engine/platform/services/desktop_photo_gallery.h"
#include "engine/platform/services/fake_dialogs.h"
#include "engine/platform/services/fake_notifications.h"
#include "engine/platform/services/fake_photo_gallery.h"
#include "engine/platform/services/fake_web_client.h"

namespace Engine::Platform {
namespace {
// Non-owning; the set itself belongs to whoever holds the unique_ptr.
DeviceServices* current = nullptr;
}

std::unique_ptr<DeviceServices> DeviceServices::Desktop(const std::filesystem::path& dataFolder,
                                                        const std::string& appName) {
  auto s = std::make_unique<DeviceServices>();
  // The gate is still null here; the wrapper gets a way to look it up, not the gate itself.
  s->links = std::make_unique<GatedUrlOpener>(std::make_unique<DesktopUrlOpener>(), s->GateSource());
  // Dialogs receive a raw pointer to the opener, so links must already exist at this point and
  // must not be replaced while dialogs is alive.
  s->dialogs = std::make_unique<DesktopDialogs>(s->links.get());
  s->web = std::make_unique<CurlWebClient>();
  s->network = std::make_unique<DesktopNetwork>();
  s->notifications = std::make_unique<DesktopNotifications>(
      dataFolder, std::make_unique<NotifySendPresenter>(appName));
  s->permissions = std::make_unique<DesktopPermissions>();
  s->gallery = std::make_unique<DesktopPhotoGallery>();
  s->review = std::make_unique<GatedStoreReview>(std::make_unique<DesktopStoreReview>(), s->GateSource());
  s->vibrator = std::make_unique<SdlVibrator>();
  s->device = std::make_unique<DesktopDeviceInfo>();
  return s;
}

std::unique_ptr<DeviceServices> DeviceServices::Fakes() {
  auto s = std::make_unique<DeviceServices>();
  s->gate = std::make_unique<FakeParentalGate>();
  s->links = std::make_unique<GatedUrlOpener>(std::make_unique<FakeUrlOpener>(), s->GateSource());
  s->dialogs = std::make_unique<FakeDialogs>();
  s->web = std::make_unique<FakeWebClient>();
  s->network = std::make_unique<FakeNetwork>();
  s->notifications = std::make_unique<FakeNotifications>();
  s->permissions = std::make_unique<FakePermissions>();
  s->gallery = std::make_unique<FakePhotoGallery>();
  s->review = std::make_unique<GatedStoreReview>(std::make_unique<FakeStoreReview>(), s->GateSource());
  s->vibrator = std::make_unique<FakeVibrator>();
  s->device = std::make_unique<FakeDeviceInfo>();
  return s;
}

Engine::Platform::GateSource DeviceServices::GateSource() {
  // Captures this, so the callback is valid only while this object lives at the same address.
  // Moving the unique_ptr that owns it is fine, since the object stays put on the heap.
  return [this] { return gate.get(); };
}

DeviceServices* DeviceServices::Current() { return current; }

// Takes no ownership: pass null before destroying the installed set, or Current would return a
// dangling pointer.
void DeviceServices::SetCurrent(DeviceServices* services) { current = services; }

void DeviceServices::Poll() {
  // The null checks let a partly filled set be polled.
  if (dialogs) dialogs->Poll();
  if (web) web->Poll();
  if (notifications) notifications->Poll();
  if (gallery) gallery->Poll();
  if (review) review->Poll();
}

void DeviceServices::OnLifecycle(LifecycleAction action) {
  if (!notifications) return;
  switch (action) {
    case LifecycleAction::Pause: notifications->SetForeground(false); break;
    case LifecycleAction::Resume: notifications->SetForeground(true); break;
    case LifecycleAction::Quit: notifications->Flush(); break;
    case LifecycleAction::None: break;
  }
}

}  // namespace Engine::Platform
