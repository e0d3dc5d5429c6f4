// A test app with the fake device services installed and polled every frame.
#pragma once
#include <memory>

#include "engine/core/runtime.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/platform/services/device_services.h"
#include "engine/platform/services/fake_dialogs.h"
#include "engine/platform/services/fake_web_client.h"
#include "engine/platform/services/network_reachability.h"
#include "engine/platform/services/url_opener.h"
#include "engine/testing/test_app.h"
#include "engine/testing/temp_folder.h"

namespace Pebblix::Testing {

class ServicesFixture {
 public:
  ServicesFixture() {
    Engine::DataFolder::SetOverride(folder.Path());
    // Preferences are read again after each change of folder, so values from another folder do not
    // leak into a test.
    Engine::Preferences::Reload();
    Start();
  }
  ~ServicesFixture() {
    // The app goes first because its frame hook uses the services. The current pointer is cleared
    // before the services member is destroyed.
    app.reset();
    Engine::Platform::DeviceServices::SetCurrent(nullptr);
    Engine::DataFolder::ClearOverride();
    Engine::Preferences::Reload();
  }
  // A new app on the same data folder (a relaunch).
  void Start() {
    // The old app must be gone before the assignment below frees the fakes it polls; the new ones
    // are made current before the next app starts.
    app.reset();
    services = Engine::Platform::DeviceServices::Fakes();
    Engine::Platform::DeviceServices::SetCurrent(services.get());
    app = std::make_unique<Engine::Testing::TestApp>();
    // Polling in the input phase means that an answer given between two frames is delivered by the
    // next RunFrame.
    app->GetRuntime().AddPhaseHook(Engine::FramePhase::Input, [this] { services->Poll(); });
  }
  // The unchecked casts here and below rely on Start having installed the fakes; with other
  // services they would be undefined.
  Engine::Platform::FakeWebClient& Web() { return static_cast<Engine::Platform::FakeWebClient&>(*services->web); }
  Engine::Platform::FakeNetwork& Network() { return static_cast<Engine::Platform::FakeNetwork&>(*services->network); }
  Engine::Platform::FakeDialogs& Dialogs() { return static_cast<Engine::Platform::FakeDialogs&>(*services->dialogs); }
  Engine::Platform::FakeParentalGate& Gate() { return static_cast<Engine::Platform::FakeParentalGate&>(*services->gate); }
  Engine::Platform::FakeUrlOpener& Links() { return static_cast<Engine::Platform::FakeUrlOpener&>(services->UngatedLinks()); }

  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Platform::DeviceServices> services;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

}  // namespace Pebblix::Testing
